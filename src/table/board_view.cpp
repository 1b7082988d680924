/*
 * Turns seats, counts and picture ids into faces, places and visibility of the main form's
 * controls. Design places are scaled, and the layout chosen, at each call, so a picture keeps its
 * old place until it is shown or placed again. Members of control arrays are tested with exists()
 * before use, which makes a call for an unbuilt picture do nothing or return false. The declared
 * cards, the closing trump and the final trump share the pictures of imgXianShiDiPai, so each
 * display overwrites the one before.
 */
#include "table/board_view.h"

#include "cards/resources.h"
#include "table/layout.h"
#include "table/mainform.h"

namespace tavlo {

namespace {

struct XY {
    double x, y;
};

constexpr int kDeclareButtons = 16;
constexpr int kKittyCards = 8;
constexpr int kPointCards = 24;

// Speak(rel - 1) by [layout][rel - 1].
constexpr XY kBubble[2][3] = {{{50, 275}, {400, 150}, {850, 300}}, {{35, 300}, {375, 125}, {850, 275}}};
// imgXianShiDiPai (0) and (1) by rel: a single, a level pair, a joker pair.
constexpr XY kSingle[4] = {{100, 550}, {235, 300}, {595, 150}, {750, 300}};
// Picture 0 takes the left place and picture 1 the one 10 design pixels to its right. Only rel 0
// differs from the joker table, where its pair starts at 110 instead of 100.
constexpr XY kLevelPair[4][2] = {
    {{100, 550}, {110, 550}}, {{225, 300}, {235, 300}}, {{590, 150}, {600, 150}}, {{750, 300}, {760, 300}}};
constexpr XY kJokerPair[4][2] = {
    {{110, 550}, {120, 550}}, {{225, 300}, {235, 300}}, {{590, 150}, {600, 150}}, {{750, 300}, {760, 300}}};
// From the declaration board's corner, by [layout]: the trump of the close, the final trump
// single and pair.
constexpr XY kCloseOffset[2] = {{15, 60}, {15, 80}};
// Added to the board's own corner, so these cards follow the board wherever it has been placed.
constexpr XY kBoardSingle[2] = {{15, 57}, {20, 80}};
constexpr XY kBoardPair[2][2] = {{{11, 60}, {21, 60}}, {{15, 80}, {25, 80}}};

int layoutIndex() { return IsFullLayout() ? 0 : 1; }

// A negative picture keeps the face already loaded and only moves, shows and raises the control.
void showAt(PictureControl& c, XY at, int picture) {
    if (picture >= 0) LoadGifImage(picture, c);
    c.Move(ScaleX(at.x), ScaleY(at.y));
    c.setVisible(true);
    c.ZOrderFront();
}

void showEnabled(PictureControl& c, bool shown) {
    c.setVisible(shown);
    c.setEnabled(shown);
}

}  // namespace

// Both pictures must exist even for a single, and a count other than 1 or 2 changes nothing. A
// single does not touch picture 1, so a pair shown earlier needs HideDeclaredCards first.
void ShowDeclaredCards(int rel, int count, int picture, bool jokerPair) {
    PictureArray& x = mainForm().imgXianShiDiPai;
    if (!x.exists(0) || !x.exists(1) || rel < 0 || rel > 3) return;
    if (count == 1) {
        showAt(x[0], kSingle[rel], picture);
    } else if (count == 2) {
        const auto& places = jokerPair ? kJokerPair[rel] : kLevelPair[rel];
        showAt(x[0], places[0], picture);
        // Raised after picture 0, so the right card covers the left where they overlap.
        showAt(x[1], places[1], picture);
    }
}

void ShowCloseTrump(int picture) {
    MainForm& f = mainForm();
    if (!f.imgXianShiDiPai.exists(0)) return;
    PictureControl& card = f.imgXianShiDiPai[0];
    const XY at = kCloseOffset[layoutIndex()];
    LoadGifImage(picture, card);
    // With a scale of 1, the full layout and the board at 700, 400, the card lands at 715, 460.
    card.Move(f.imgBaopai->Left() + ScaleX(at.x), f.imgBaopai->Top() + ScaleY(at.y));
    card.setVisible(true);
    card.setEnabled(false);
    card.ZOrderFront();
}

// A count other than 1 or 2 leaves the cards as they were, and a negative picture keeps their
// faces. As with the declared cards, a single leaves picture 1 untouched.
void ShowFinalTrump(int picture, int count) {
    MainForm& f = mainForm();
    PictureArray& x = f.imgXianShiDiPai;
    if (!x.exists(0) || !x.exists(1)) return;
    const int layout = layoutIndex();
    const double left = f.imgBaopai->Left(), top = f.imgBaopai->Top();
    if (count == 1) {
        x[0].Move(left + ScaleX(kBoardSingle[layout].x), top + ScaleY(kBoardSingle[layout].y));
        if (picture >= 0) LoadGifImage(picture, x[0]);
        x[0].setVisible(true);
        x[0].ZOrderFront();
    } else if (count == 2) {
        for (int i = 0; i < 2; ++i) {
            if (picture >= 0) LoadGifImage(picture, x[i]);
            x[i].Move(left + ScaleX(kBoardPair[layout][i].x), top + ScaleY(kBoardPair[layout][i].y));
            x[i].setEnabled(false);
            x[i].setVisible(true);
        }
        // Raised in this order so that picture 1 ends on top.
        x[0].ZOrderFront();
        x[1].ZOrderFront();
    }
}

void HideDeclaredCards() {
    mainForm().imgXianShiDiPai.forEach([](PictureControl& c) { c.setVisible(false); });
}

void ShowBubble(int rel) {
    PictureArray& speak = mainForm().Speak;
    // Speak starts at 0 for rel 1; rel 0 has no bubble, so it is turned away before the
    // subtraction.
    if (rel < 1 || rel > 3 || !speak.exists(rel - 1)) return;
    PictureControl& bubble = speak[rel - 1];
    const XY at = kBubble[layoutIndex()][rel - 1];
    bubble.Move(ScaleX(at.x), ScaleY(at.y));
    bubble.setVisible(true);
    bubble.ZOrderFront();
}

void HideBubbles() {
    mainForm().Speak.forEach([](PictureControl& c) { c.setVisible(false); });
}

void ShowDeclarationBoard() { mainForm().imgBaopai->setVisible(true); }

void ShowDeclarationFrame(bool shown) { mainForm().imgBaopaiKuang->setVisible(shown); }

bool HasDeclareButton(int k) { return mainForm().imgJiaoZhu.exists(k); }

void ShowDeclareButton(int k, int picture) {
    PictureArray& b = mainForm().imgJiaoZhu;
    if (!b.exists(k)) return;
    LoadGifImage(picture, b[k]);
    showEnabled(b[k], true);
}

void HideDeclareButton(int k) {
    PictureArray& b = mainForm().imgJiaoZhu;
    if (b.exists(k)) showEnabled(b[k], false);
}

void HideDeclareButtons() {
    for (int k = 0; k < kDeclareButtons; ++k) HideDeclareButton(k);
}

double DeclareButtonWidth() {
    PictureArray& b = mainForm().imgJiaoZhu;
    for (int i = 0; i < kDeclareButtons; ++i)
        if (!b.exists(i)) return -1;  // the row is laid out once the play area is built
    // One width stands for the whole row, yet all sixteen buttons must exist first, so a partly
    // built row still gives -1.
    return b[0].Width();
}

// Each offer is a left and top pair. These and the pass button's place go to Move unscaled, so the
// caller must pass table pixels, not design pixels.
void PlaceDeclareRow(const std::array<std::array<double, 2>, 16>& offers, double passLeft, double passTop) {
    MainForm& f = mainForm();
    for (int i = 0; i < kDeclareButtons; ++i)
        if (f.imgJiaoZhu.exists(i)) f.imgJiaoZhu[i].Move(offers[static_cast<std::size_t>(i)][0], offers[static_cast<std::size_t>(i)][1]);
    f.ImageGuo->Move(passLeft, passTop);
}

void ShowPassButton(bool shown) { showEnabled(*mainForm().ImageGuo, shown); }

void ShowKittyViewButton(bool shown) { showEnabled(*mainForm().imgKanDiPai, shown); }

void ShowBuryButton(bool shown) {
    PictureControl& bury = *mainForm().ImageGaiPai;
    // Placed anew at each showing, so it follows the current scale; hiding leaves it where it is.
    if (shown) bury.Move(ScaleX(kGaiPaiFull.r.left), ScaleY(kGaiPaiFull.r.top));
    showEnabled(bury, shown);
    if (shown) bury.ZOrderFront();
}

void ShowPlayButton(int op, bool toFront) {
    PictureArray& ops = mainForm().Operation;
    if (!ops.exists(op)) return;
    showEnabled(ops[op], true);
    // Without toFront the button keeps its present place in the stacking order.
    if (toFront) ops[op].ZOrderFront();
}

void HidePlayButton(int op) {
    PictureArray& ops = mainForm().Operation;
    if (ops.exists(op)) showEnabled(ops[op], false);
}

bool ShowKittyCard(int i, int picCode, bool stretch) {
    PictureArray& row = mainForm().imgDiPai;
    if (i < 0 || i >= kKittyCards || !row.exists(i)) return false;
    PictureControl& c = row[i];
    // Stretching is only turned on here; passing false keeps whatever the control had.
    if (stretch) c.setStretch(true);
    if (picCode >= 0) LoadGifImage(picCode, c);
    c.setVisible(true);
    c.ZOrderFront();
    return true;
}

// The faces stay loaded, so ShowKittyCard with a negative code can bring the same cards back.
void HideKittyRow() {
    PictureArray& row = mainForm().imgDiPai;
    for (int i = 0; i < kKittyCards; ++i)
        if (row.exists(i)) row[i].setVisible(false);
}

// Unlike ShowKittyCard, this has no code for keeping the old face: picCode is loaded each time.
// The place is not set here either.
bool ShowPointCard(int n, int picCode) {
    PictureArray& points = mainForm().imgDeFen;
    if (n < 0 || n >= kPointCards || !points.exists(n)) return false;
    LoadGifImage(picCode, points[n]);
    points[n].setVisible(true);
    points[n].ZOrderFront();
    return true;
}

void ShowPointsTaken(const QString& text) { mainForm().lblDeFen->setCaption(text); }

}  // namespace tavlo
