/*
 * Plays the server's side of a four-seat card game against one client: it deals, runs the
 * declaration, the kitty, the tricks and the settlement, and plays the other three seats itself. A
 * client packet enters through receive, which hands it to the handler for its command; the handler
 * checks it against the current stage and appends timed replies to a list for the caller to send.
 * The stage runs from seated through dealt, kitty and playing to settled, and the next ready
 * starts over with deal. loggedIn must come first, since a ready before it is ignored. Packets
 * that break the rules are recorded as mismatches.
 */
#include "table_game.h"

#include "cards/cardcode.h"

#include <QStringEncoder>

#include <algorithm>
#include <set>

namespace tavlo::tablegame {

namespace {

// Stamped into packets made by packet(), and by hand into those built by SeatInfo, Settle and
// ReadyNotice. Relayed chat goes back as it came.
constexpr std::uint8_t ServerTag[2] = {0x5A, 0x01};
constexpr int Stake = 100;
// The client may send the first two, and sendDeclaration echoes them; the third goes out from
// close alone, and declarationLegal rejects it from the client.
constexpr int JzDeclare = 1, JzCounter = 2, JzClosed = 3;

// Entry 0 stays empty: the constructor takes entries 1 to 3 by their distance from the client's
// seat and fills the client's own seat itself.
std::array<Player, SeatCount> Bots() {
    std::array<Player, SeatCount> p;
    p[1] = {"yun01", "云中鹤", "m4", 1, "杭州", "第三级", "高手", 18000, 3, 212, 4, 97, 88, "20"};
    p[2] = {"mei02", "小梅", "w3", 0, "苏州", "第七级", "新手", 45000, 7, 65, 1, 30, 21, "30"};
    p[3] = {"shan03", "老山", "m9", 1, "成都", "第十二级", "元老", 120000, 12, 980, 12, 410, 377, "40"};
    return p;
}

std::string Num(int v) { return std::to_string(v); }

// Strength of a declaration: a single, a level pair, small jokers, big jokers.
int DeclarationRank(int count, int value) {
    // The value is ignored for a single card, and any pair that is not jokers ranks 1, so
    // declarationLegal has to check face and suit before it compares ranks.
    if (count == 1) return 0;
    if (value == PmBigJoker) return 3;
    return value == PmSmallJoker ? 2 : 1;
}

// A trump byte can also hold a joker-pair code or ZhuNone, neither of which names a suit.
bool IsSuitBit(int v) { return v == HsDiamond || v == HsClub || v == HsHeart || v == HsSpade; }

// Counts copies of one card in a hand; jokers are looked up with suit 0, as declarationLegal does.
int Holding(const std::vector<CardCode>& hand, int face, int suit) {
    return static_cast<int>(std::count_if(hand.begin(), hand.end(),
                                          [&](CardCode c) { return CardFace(c) == face && CardSuit(c) == suit; }));
}

}  // namespace

const char* StageName(Stage s) {
    switch (s) {
    case Stage::Seated: return "seated";
    case Stage::Dealt: return "dealt";
    case Stage::Kitty: return "kitty";
    case Stage::Playing: return "playing";
    case Stage::Settled: return "settled";
    }
    return "?";
}

// The seat is clamped before use because it indexes the per-seat arrays. Shuffles and the random
// first dealer both draw from the one generator seeded here, so extra draws would change later
// deals.
TableGame::TableGame(const Options& options)
    : options_(options), rng_(options.seed), client_(std::clamp(options.clientSeat, 0, SeatCount - 1)) {
    // With the client at seat 2, entry 1 goes to seat 3, entry 2 to seat 0 and entry 3 to seat 1.
    const auto bots = Bots();
    // The server's players take the other three seats in the order of the table above.
    for (int k = 1; k < SeatCount; ++k) players_[static_cast<std::size_t>((client_ + k) % SeatCount)] = bots[static_cast<std::size_t>(k)];
    Player& own = players_[static_cast<std::size_t>(client_)];
    own.avatar = "m1";
    own.location = QStringLiteral("本地");
    own.levelTitle = QStringLiteral("第一级");
    own.nid = QStringLiteral("玩家");
    own.gold = 50000;
    own.voiceNo = "10";
}

// Starts a zeroed packet addressed to the client, so bytes a caller does not set go out as 0. The
// seat byte carries the client's seat as a bit; the acting seat goes into byte 6.
GamePacket TableGame::packet(std::uint8_t cmd) const {
    GamePacket p{};
    p[CmdCodeByte] = cmd;
    p[SeatByteOffset] = Bit(client_);
    p[ServerTagOffset] = ServerTag[0];
    p[ServerTagOffset + 1] = ServerTag[1];
    return p;
}

// Numbers each packet in sending order. When a CmdDaPai packet passes the turn to the client in
// byte 8, its number is kept, and onPlay refuses a play until delivered_ has reached it.
void TableGame::queue(std::vector<Outgoing>& out, const GamePacket& p, int delayMs, std::string note) {
    out.push_back({p, delayMs, std::move(note), ++sent_});
    if (p[CmdCodeByte] == CmdDaPai && p[8] == Bit(client_)) clientTurnSeq_ = sent_;
}

// Only records the text, nothing is sent back. Callers then stop before changing the game, except
// for the points check in onBury, which goes on.
void TableGame::mismatch(const std::string& what) { mismatches_.push_back(what); }

// Compares the low four bits of the seat byte with the client's seat bit; the upper four bits are
// ignored.
bool TableGame::fromClientSeat(const GamePacket& p, const char* what) {
    const int seat = p[SeatByteOffset] & 15;
    if (seat == Bit(client_)) return true;
    mismatch(std::string(what) + " names seat " + Num(seat) + ", the client sits at " + Num(Bit(client_)));
    return false;
}

// Names the client's player, then queues one seat report per player and a greeting. The account is
// cut to 16 bytes, and a nick is set only while there is none, so a later login keeps the first
// one.
std::vector<Outgoing> TableGame::loggedIn(const std::string& account) {
    players_[static_cast<std::size_t>(client_)].account = account.substr(0, 16);
    if (players_[static_cast<std::size_t>(client_)].nick.isEmpty())
        players_[static_cast<std::size_t>(client_)].nick = QString::fromStdString(account.substr(0, 16));
    std::vector<Outgoing> out;
    // The own report first: its seat byte tells the client where it sits.
    for (int k = 0; k < SeatCount; ++k) {
        const int seat = (client_ + k) % SeatCount;
        GamePacket p = SeatInfo(Bit(client_), players_[static_cast<std::size_t>(seat)], Bit(seat), k != 0);
        p[ServerTagOffset] = ServerTag[0];
        p[ServerTagOffset + 1] = ServerTag[1];
        queue(out, p, 300, k == SeatCount - 1 ? "stage seated" : "seat " + Num(Bit(seat)));
    }
    // Opens the way for onReady, which ignores a ready before this.
    seated_ = true;
    // The player to the client's left greets the table, a line to everybody.
    const int greeter = (client_ + 1) % SeatCount;
    GamePacket hello = packet(CmdChat);
    hello[SeatByteOffset] = Bit(greeter);
    const QByteArray text = QStringEncoder("GBK").encode(players_[static_cast<std::size_t>(greeter)].nick +
                                                          QStringLiteral("说道： 欢迎入座，祝大家好运！"));
    // At most 200 bytes of text are copied from byte 16 on; the rest of the packet stays zero.
    std::copy_n(text.begin(), std::min<qsizetype>(text.size(), 200), hello.begin() + 16);
    queue(out, hello, 800, "chat greeting");
    return out;
}

// Starts a hand: sets the level, shuffles, hands each seat its slice of the deck with the
// remainder as kitty, and clears what the last hand left. The dealer and the team levels are kept,
// as they carry over between hands.
std::vector<Outgoing> TableGame::deal() {
    ++handNo_;
    // Teams are the parity of the seat, so seats 0 and 2 play together. The dealer's team sets the
    // level, or team 0 while there is no dealer yet; the trump suit stays open until close.
    rules_ = RuleContext{dealer_ >= 0 ? teamLevel_[static_cast<std::size_t>(dealer_ % 2)] : teamLevel_[0], ZhuNone};
    const std::vector<CardCode> deck = ShuffledDeck(rng_);
    // Play packets name cards by index, and this table turns an index back into its card code for
    // the whole hand.
    byInd_.assign(DeckCards, 0);
    for (CardCode c : deck) byInd_[static_cast<std::size_t>(CardInd(c))] = c;
    for (int s = 0; s < SeatCount; ++s)
        hands_[static_cast<std::size_t>(s)].assign(deck.begin() + DealtCards * s, deck.begin() + DealtCards * (s + 1));
    kitty_.assign(deck.begin() + DealtCards * SeatCount, deck.end());
    standing_ = {};
    clientAnswered_ = botsDeclared_ = false;
    turn_ = -1;
    lead_ = {};
    trick_.clear();
    trickSeats_.clear();
    trickNo_ = defenderPoints_ = kittyMultiplier_ = 0;
    won_ = {};

    GamePacket p = packet(CmdFaPai);
    p[8] = DealtCards;
    p[9] = static_cast<std::uint8_t>(options_.declareSeconds);
    // The client's own team level comes first, then the other team's, then the level of this hand.
    p[10] = static_cast<std::uint8_t>(teamLevel_[static_cast<std::size_t>(client_ % 2)]);
    p[11] = static_cast<std::uint8_t>(teamLevel_[static_cast<std::size_t>((client_ + 1) % 2)]);
    p[12] = static_cast<std::uint8_t>(rules_.level);
    // 0 tells the client that no dealer is settled yet, as in the first hand.
    p[13] = dealer_ >= 0 ? Bit(dealer_) : 0;
    const auto& own = hands_[static_cast<std::size_t>(client_)];
    // Each card takes four bytes, lowest byte first, from byte 16 on: the card at i = 2 fills
    // bytes 24 to 27.
    for (std::size_t i = 0; i < own.size(); ++i)
        for (int b = 0; b < 4; ++b) p[16 + 4 * i + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(CardBits(own[i]) >> (8 * b));
    stage_ = Stage::Dealt;
    std::vector<Outgoing> out;
    queue(out, p, 500, "stage dealt hand=" + Num(handNo_) + " level=" + Num(rules_.level));
    return out;
}

// Returns the replies in sending order, including moves of the server's players that follow from
// the message. An empty list means nothing was due or the message was refused.
std::vector<Outgoing> TableGame::receive(const GamePacket& p) {
    std::vector<Outgoing> out;
    switch (p[CmdCodeByte]) {
    case CmdTableState:
        if (p[15] == 1) onReady(out);
        break;
    case CmdJiaoZhu: onDeclare(p, out); break;
    case CmdMaiDi: onBury(p, out); break;
    case CmdChuPai: onPlay(p, out); break;
    case CmdChat: queue(out, p, 100, "chat relayed"); break;  // back to the table, the sender included
    default: break;  // keep-alive, login: nothing for the game
    }
    return out;
}

void TableGame::onReady(std::vector<Outgoing>& out) {
    // Ready during a hand (a late press before the deal arrived) changes nothing.
    if (!seated_ || (stage_ != Stage::Seated && stage_ != Stage::Settled)) return;
    // A new hand is dealt from Seated or Settled alone, so the hands and the kitty are never
    // replaced in the middle of play.
    auto dealt = deal();
    out.insert(out.end(), dealt.begin(), dealt.end());
}

// ---- declaration --------------------------------------------------------------------

void TableGame::onDeclare(const GamePacket& p, std::vector<Outgoing>& out) {
    if (stage_ != Stage::Dealt) return mismatch("declaration while no declaration is open");
    if (!fromClientSeat(p, "declaration")) return;
    // One answer is taken per state of the declaration; afterClientAnswer clears the flag when a
    // server player declares, which gives the client one more answer.
    if (clientAnswered_) return mismatch("second answer to the same declaration state");
    // A count of 0 is a pass.
    if (p[8] == 0) {
        clientAnswered_ = true;
        return afterClientAnswer(out);
    }
    const Declaration d{client_, p[8], p[9], p[12]};
    std::string why;
    if (!declarationLegal(d, p[10], why)) return mismatch("illegal declaration: " + why);
    // The declaration must be stored before close, which takes the trump and, in the first hand,
    // the dealer from it.
    standing_ = d;
    clientAnswered_ = true;
    sendDeclaration(d, p[10], 0, out);  // the own declaration comes back before the close
    close(out);
}

// Checks in order and leaves the first failure in why: count, joker code, face and suit, cards
// held, strength, declaration byte. Over a standing single level card, another single fails (0
// against 0) while a level pair passes (1 against 0) and must carry JzCounter. A joker pair
// carries JzCounter even when nothing stands.
bool TableGame::declarationLegal(const Declaration& d, int jiaoZhuByte, std::string& why) const {
    const auto& hand = hands_[static_cast<std::size_t>(client_)];
    const bool jokers = d.count == 2 && (d.value == PmSmallJoker || d.value == PmBigJoker);
    if (d.count != 1 && d.count != 2) why = "card count " + Num(d.count);
    else if (jokers && d.trump != (d.value == PmSmallJoker ? ZhuSmallJokers : ZhuBigJokers))
        why = "joker pair with trump byte " + Num(d.trump);
    else if (!jokers && (d.value != rules_.level || !IsSuitBit(d.trump)))
        why = "face " + Num(d.value) + " suit " + Num(d.trump) + " at level " + Num(rules_.level);
    else if (Holding(hand, d.value, jokers ? 0 : d.trump) < d.count)
        why = "the hand holds fewer than " + Num(d.count) + " of face " + Num(d.value) + " suit " + Num(d.trump);
    else if (standing_.seat >= 0 && DeclarationRank(d.count, d.value) <= DeclarationRank(standing_.count, standing_.value))
        why = "does not beat the standing declaration";
    else if (jiaoZhuByte != (jokers || (d.count == 2 && standing_.seat >= 0) ? JzCounter : JzDeclare))
        why = "declaration byte " + Num(jiaoZhuByte);
    return why.empty();
}

// Announces a declaration by any seat, the client's or a server player's, without touching the
// game state.
void TableGame::sendDeclaration(const Declaration& d, int jiaoZhuByte, int delayMs, std::vector<Outgoing>& out) {
    GamePacket p = packet(CmdJiaoZhu);
    p[6] = Bit(d.seat);
    p[8] = static_cast<std::uint8_t>(d.count);
    p[9] = static_cast<std::uint8_t>(d.value);
    p[10] = static_cast<std::uint8_t>(jiaoZhuByte);
    p[12] = static_cast<std::uint8_t>(d.trump);
    p[13] = Bit(dealer_ >= 0 ? dealer_ : d.seat);  // the first hand's declarer deals
    p[14] = Bit(d.seat);
    queue(out, p, delayMs, "declare seat=" + Num(Bit(d.seat)) + " cards=" + Num(d.count) + " trump=" + Num(d.trump));
}

void TableGame::afterClientAnswer(std::vector<Outgoing>& out) {
    // With a declaration standing, the client's pass ends the matter.
    if (standing_.seat >= 0 || botsDeclared_) return close(out);
    // The server's players declare once, with one level card of their longest level suit,
    // and only after the client has passed; they never counter.
    for (int k = 1; k < SeatCount; ++k) {
        // With the client at seat 1 the order is 0, 3, 2; the first of them holding a level card
        // declares and the others are not asked.
        const int seat = (client_ + SeatCount - k) % SeatCount;  // in play order from the client
        int best = 0, bestCount = 0;
        for (int suit : {HsSpade, HsHeart, HsClub, HsDiamond}) {
            const int n = Holding(hands_[static_cast<std::size_t>(seat)], rules_.level, suit);
            // A tie keeps the earlier suit, so two spades and two clubs give spades.
            if (n > bestCount) best = suit, bestCount = n;
        }
        if (bestCount == 0) continue;
        botsDeclared_ = true;
        standing_ = {seat, 1, rules_.level, best};
        // Lets the client counter this declaration or pass on it; a second pass reaches close
        // through the check at the top.
        clientAnswered_ = false;
        return sendDeclaration(standing_, JzDeclare, 1000, out);
    }
    close(out);
}

// Ends the declaration: fixes dealer and trump suit, gives the dealer the kitty and opens the
// burying. If the client deals, it waits for onBury; otherwise the server buries and play starts
// at once.
void TableGame::close(std::vector<Outgoing>& out) {
    const bool declared = standing_.seat >= 0;
    // A dealer is chosen here in the first hand alone: the declarer, or a random seat if nobody
    // declared. Later hands keep the dealer that settle named.
    if (dealer_ < 0) dealer_ = declared ? standing_.seat : static_cast<int>(rng_() % SeatCount);
    // A joker pair declares a hand without a trump suit, as does no declaration at all.
    rules_.zhu = declared && IsSuitBit(standing_.trump) ? standing_.trump : ZhuNone;

    GamePacket p = packet(CmdJiaoZhu);
    p[6] = Bit(declared ? standing_.seat : dealer_);
    p[8] = static_cast<std::uint8_t>(standing_.count);
    p[9] = static_cast<std::uint8_t>(declared ? standing_.value : rules_.level);
    p[10] = JzClosed;
    p[12] = static_cast<std::uint8_t>(declared ? standing_.trump : ZhuNone);
    p[13] = Bit(dealer_);
    p[14] = declared ? Bit(standing_.seat) : 0;
    queue(out, p, 1200, "stage declared trump=" + Num(p[12]) + " dealer=" + Num(Bit(dealer_)));

    auto& dealerHand = hands_[static_cast<std::size_t>(dealer_)];
    GamePacket k = packet(CmdDiPai);
    k[6] = Bit(dealer_);
    k[8] = KittyCards;
    k[12] = static_cast<std::uint8_t>(options_.burySeconds);
    // The cards go out only when the client is the dealer; otherwise their bytes stay zero, so the
    // client does not learn another player's kitty.
    if (dealer_ == client_)
        for (std::size_t i = 0; i < kitty_.size(); ++i)
            for (int b = 0; b < 4; ++b) k[16 + 4 * i + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(CardBits(kitty_[i]) >> (8 * b));
    // The hand grows by the kitty before anything is buried, so the dealer may bury cards it was
    // dealt as well as those it picked up.
    dealerHand.insert(dealerHand.end(), kitty_.begin(), kitty_.end());
    kitty_.clear();
    stage_ = Stage::Kitty;
    queue(out, k, 1200, "stage kitty");
    if (dealer_ == client_) return;

    // A server dealer buries its lowest plain cards, points and trumps last.
    std::vector<CardCode> order = dealerHand;
    // The tuple compares left to right and false sorts before true: a plain card without points
    // goes before a plain card with points, whatever their faces, and both go before any trump.
    auto key = [&](CardCode c) {
        return std::tuple(IsZhu(c, rules_.level, rules_.zhu), CardPoints(c) > 0, CardFace(c));
    };
    std::stable_sort(order.begin(), order.end(), [&](CardCode a, CardCode b) { return key(a) < key(b); });
    for (int i = 0; i < KittyCards; ++i) {
        kitty_.push_back(order[static_cast<std::size_t>(i)]);
        // The loop walks the sorted copy, so erasing from the real hand does not disturb it.
        dealerHand.erase(std::find(dealerHand.begin(), dealerHand.end(), order[static_cast<std::size_t>(i)]));
    }
    startPlay(2500, out);
}

// ---- kitty ------------------------------------------------------------------------------

void TableGame::onBury(const GamePacket& p, std::vector<Outgoing>& out) {
    if (stage_ != Stage::Kitty || dealer_ != client_) return mismatch("bury while the client is not burying");
    if (!fromClientSeat(p, "bury")) return;
    auto& hand = hands_[static_cast<std::size_t>(client_)];
    // A set drops repeated indexes, so a card named twice shows up as fewer than eight.
    std::set<int> inds;
    for (int i = 0; i < KittyCards; ++i) inds.insert(p[static_cast<std::size_t>(16 + i)]);
    if (inds.size() != KittyCards) return mismatch("bury of " + Num(static_cast<int>(inds.size())) + " different cards, 8 expected");
    std::vector<CardCode> buried;
    for (int ind : inds) {
        const auto it = std::find_if(hand.begin(), hand.end(), [&](CardCode c) { return CardInd(c) == ind; });
        // All eight cards are looked up before the hand is touched, so a refused bury leaves it
        // whole and the client can send another.
        if (it == hand.end()) return mismatch("buried card ind " + Num(ind) + " is not in the hand");
        buried.push_back(*it);
    }
    // The points byte is the client's own sum: a wrong one is reported, the cards stand.
    if (p[12] != Points(buried)) mismatch("bury says " + Num(p[12]) + " points, the cards hold " + Num(Points(buried)));
    for (CardCode c : buried) hand.erase(std::find(hand.begin(), hand.end(), c));
    // The buried cards become the kitty that play and settle count at the end of the hand.
    kitty_ = buried;
    startPlay(300, out);
}

// ---- tricks -----------------------------------------------------------------------------

void TableGame::startPlay(int delayMs, std::vector<Outgoing>& out) {
    // Opens the first trick with the dealer leading. The announcement is queued before runBots so
    // that it precedes the moves of a server dealer; if the client deals, runBots returns at once.
    stage_ = Stage::Playing;
    turn_ = dealer_;
    trickNo_ = 1;
    GamePacket p = packet(CmdDaPai);
    p[6] = Bit(dealer_);
    p[8] = Bit(dealer_);
    p[15] = 1;  // names the first leader; no cards
    queue(out, p, delayMs, "stage playing leader=" + Num(Bit(dealer_)));
    runBots(out);
}

void TableGame::onPlay(const GamePacket& p, std::vector<Outgoing>& out) {
    if (stage_ != Stage::Playing) return mismatch("play while no trick is being played");
    if (!fromClientSeat(p, "play")) return;
    // The server's moves are computed ahead of their delivery, so turn_ may already name the
    // client while the packet saying so is still on its way. A play sent before that packet was
    // delivered is refused too.
    if (turn_ != client_ || delivered_ < clientTurnSeq_)
        return mismatch("play out of turn: the client has not been given the turn");
    Play pl;
    if (!ReadChuPai(p, pl)) return mismatch("malformed play of " + Num(p[PlayCountByte]) + " cards");
    // A copy, because it is sorted for Judge and the real hand should change in play alone.
    auto hand = hands_[static_cast<std::size_t>(client_)];
    std::set<int> seen;
    for (int ind : pl.inds) {
        if (!seen.insert(ind).second) return mismatch("card ind " + Num(ind) + " played twice");
        if (std::none_of(hand.begin(), hand.end(), [&](CardCode c) { return CardInd(c) == ind; }))
            return mismatch("card ind " + Num(ind) + " is not in the hand");
    }
    // An empty trick means the client leads, and its packet must then carry flag 2; a follow
    // carries 1.
    const bool leads = trick_.empty();
    if (p[PlayTurnFlagByte] != (leads ? 2 : 1))
        return mismatch("lead flag " + Num(p[PlayTurnFlagByte]) + (leads ? " on a lead" : " on a follow"));
    SortHand(hand, rules_);
    const PlayVerdict v = Judge(hand, pl.inds, leads, lead_, rules_);
    if (!v.legal()) return mismatch(leads ? "illegal lead" : "illegal follow");
    // The client works out these bytes itself, so each is compared with the one Judge derives from
    // the same cards; the first difference refuses the play.
    for (int b = PlayCountByte; b <= PlayShapeByte; ++b)
        if (v.packet[static_cast<std::size_t>(b)] != p[static_cast<std::size_t>(b)])
            return mismatch("play byte " + Num(b) + " is " + Num(p[static_cast<std::size_t>(b)]) + ", the rules give " +
                            Num(v.packet[static_cast<std::size_t>(b)]));
    play(client_, pl, 0, out);
    runBots(out);
}

// Plays server seats until the client has the turn or the hand is over. The stage is tested first
// because settle sets turn_ to -1, which must not index the hands.
void TableGame::runBots(std::vector<Outgoing>& out) {
    while (stage_ == Stage::Playing && turn_ != client_) {
        auto hand = hands_[static_cast<std::size_t>(turn_)];
        SortHand(hand, rules_);
        play(turn_, BotPlay(hand, trick_.empty(), lead_, rules_), options_.botDelayMs, out);
    }
}

// Carries out a play already found legal, for the client and server players alike: moves the cards
// from hand to trick, announces them, and on the fourth play scores the trick. Each index must
// belong to a card in the hand, as the erase relies on finding it.
void TableGame::play(int seat, const Play& pl, int delayMs, std::vector<Outgoing>& out) {
    auto& hand = hands_[static_cast<std::size_t>(seat)];
    std::vector<CardCode> cards;
    for (int ind : pl.inds) {
        cards.push_back(byInd_[static_cast<std::size_t>(ind)]);
        hand.erase(std::find(hand.begin(), hand.end(), cards.back()));
    }
    // The lead outlives the trick, since only the next lead replaces it; lastLeadCount reads it
    // after the last trick.
    if (trick_.empty()) lead_ = LeadOf(pl);
    trick_.push_back(cards);
    trickSeats_.push_back(seat);

    GamePacket p = packet(CmdDaPai);
    p[6] = Bit(seat);
    WriteDaPai(p, pl, byInd_);
    std::string note = "play seat=" + Num(Bit(seat)) + " cards=" + Num(pl.count);
    if (trick_.size() < SeatCount) {
        turn_ = Next(seat);
        p[8] = Bit(turn_);
        queue(out, p, delayMs, note + " turn=" + Num(Bit(turn_)));
        return;
    }
    // TrickWinner gives a position in playing order, which trickSeats_ turns into a seat: with
    // seat 3 leading, position 0 is seat 3.
    const int winner = trickSeats_[static_cast<std::size_t>(TrickWinner(trick_, rules_))];
    int points = 0;
    for (const auto& c : trick_) points += Points(c);
    // Seats of the other parity than the dealer's defend. Only their points are counted, so points
    // taken by the dealer's side appear in the note but in no total.
    const bool defenders = winner % 2 != dealer_ % 2;
    if (defenders) {
        defenderPoints_ += points;
        won_[static_cast<std::size_t>(winner)] += points;
        p[10] = 1;
    }
    turn_ = winner;
    p[8] = Bit(winner);
    p[15] = 1;
    const bool last = hand.empty();  // every hand empties with the last trick
    if (!last) note += " turn=" + Num(Bit(winner));
    queue(out, p, delayMs, note + "\nstage trick " + Num(trickNo_) + " done winner=" + Num(Bit(winner)) +
                                   " points=" + Num(points) + " defenders=" + Num(defenderPoints_));
    // The last trick's leader takes the kitty: doubled, or quadrupled after a lead of
    // several cards, for the defenders.
    if (last && defenders) {
        // Added after the packet was queued, so the note of the last trick shows the total without
        // the kitty. A kitty of 10 points adds 20 after a single-card lead and 40 after a longer
        // one.
        kittyMultiplier_ = lastLeadCount() > 1 ? 4 : 2;
        defenderPoints_ += Points(kitty_) * kittyMultiplier_;
    }
    trick_.clear();
    trickSeats_.clear();
    ++trickNo_;
    if (last) settle(out);
}

int TableGame::lastLeadCount() const { return lead_.num; }

// ---- settlement -------------------------------------------------------------------------

void TableGame::settle(std::vector<Outgoing>& out) {
    const int dealerTeam = dealer_ % 2, points = defenderPoints_;
    const bool defendersWin = points >= 80;
    // Defenders win from 80 points: 80 gives 0 levels, 120 gives 1, 160 gives 2. Below that the
    // dealer's team rises by 3 at 0 points, 2 at 5 to 35 and 1 at 40 to 75.
    const int steps = defendersWin ? (points - 80) / 40 : (points == 0 ? 3 : points < 40 ? 2 : 1);
    const int winTeam = defendersWin ? 1 - dealerTeam : dealerTeam;
    // A dealer whose team held passes the deal to the partner opposite; otherwise it goes to the
    // defender that Next names.
    const int next = defendersWin ? Next(dealer_) : (dealer_ + 2) % SeatCount;
    auto& level = teamLevel_[static_cast<std::size_t>(winTeam)];
    // Levels stop at the ace.
    level = std::min<int>(PmAce, level + steps);
    // A win at exactly 80 points raises no level but still pays one stake; three levels pay 300.
    const std::int64_t amount = static_cast<std::int64_t>(Stake) * std::max(steps, 1);

    std::array<SettleBlock, SeatCount> blocks;
    for (int s = 0; s < SeatCount; ++s) {
        SettleBlock& b = blocks[static_cast<std::size_t>(s)];
        Player& pl = players_[static_cast<std::size_t>(s)];
        b.tablePoints = won_[static_cast<std::size_t>(s)];
        b.kittyPoints = Points(kitty_);
        b.multiplier = kittyMultiplier_;
        b.totalPoints = points;
        // 1 is a dealer who held, 2 a dealer who lost, 4 the next dealer and 3 the remaining
        // seats.
        b.dealerStatus = s == dealer_ ? (defendersWin ? 2 : 1) : (s == next ? 4 : 3);
        b.amount = amount;
        b.won = s % 2 == winTeam;
        b.level = pl.level;
        b.seatBit = Bit(s);
        // Gold does not fall below 0: a loser holding 50 ends at 0 after an amount of 100, while
        // the block still reports 100.
        pl.gold = std::max<std::int64_t>(0, pl.gold + (b.won ? amount : -amount));
        (b.won ? pl.wins : pl.losses) += 1;
    }
    GamePacket p = Settle(Bit(client_), Stake, kitty_, blocks);
    p[ServerTagOffset] = ServerTag[0];
    p[ServerTagOffset + 1] = ServerTag[1];
    queue(out, p, 1500, "stage settled defenders=" + Num(points) + " next dealer=" + Num(Bit(next)));
    stage_ = Stage::Settled;
    turn_ = -1;
    // Changed last, because the blocks above still compare seats with the dealer of the finished
    // hand.
    dealer_ = next;
    // The server's players are ready for the next hand at once; the client's ready deals it.
    for (int k = 1; k < SeatCount; ++k) {
        const Player& bot = players_[static_cast<std::size_t>((client_ + k) % SeatCount)];
        GamePacket r = ReadyNotice(Bit(client_), bot.account);
        r[ServerTagOffset] = ServerTag[0];
        r[ServerTagOffset + 1] = ServerTag[1];
        queue(out, r, 800, "ready " + bot.account);
    }
}

}  // namespace tavlo::tablegame
