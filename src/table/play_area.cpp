// BuildPlayArea: the clock, the play buttons, the card pictures, the declaration and
// kitty buttons, the backs of the other hands, the advert spot, the chat box, the
// system-message lines, and the own camera over the own avatar.
#include "common/state_cards.h"
#include "common/state_commands.h"
#include "common/state_table.h"
#include "table/build.h"
#include "table/clock_view.h"
#include "table/layout.h"
#include "table/mainform.h"
#include "table/sysmsg.h"
#include "table/table_events.h"

namespace tavlo {

namespace {

const QColor kNumberColour(0, 255, 0);
const QColor kSysmsgColour(128, 255, 128);
const QColor kChatColour(128, 255, 255);

// Number starts with a one-digit sample text and stays hidden with the clock. Its font is 18 or 12
// by layout rather than scaled, and its place is left to PlaceClockSeconds, called once Time_Img
// has its own.
void buildClock(MainForm& f) {
    f.Time_Img->setStretch(true);
    PlaceAt(*f.Time_Img, kTimeImg);
    f.Time_Img->setVisible(false);
    auto& n = *f.Number;
    n.setCaption(QStringLiteral("9"));
    n.setFont(SongTi(IsFullLayout() ? 18 : 12));
    n.setForeColor(kNumberColour);
    n.setBackColor(QColor());
    n.setAlignment(Qt::AlignCenter);
    PlaceClockSeconds();
    n.setVisible(false);
}

// Sort, previous trick and lower all stand in a column inside the small table's right
// edge (the design's width scaled), stepping up from the location bar.
void placeSmallColumn(MainForm& f, int k) {
    // Expects k from 2 to 4 and an imgLocation that already has its displayed place, since its Top
    // is read once here and later moves are not followed.
    auto& b = f.Operation[k];
    const double width = ScaleX(kOperationSmallColWidth);
    const double height = ScaleY(kOperationSmallColHeight);
    // Button 2 gets step 0 and stands lowest. At a scale of 0.78125 a button is 56.25 by 25.78,
    // its Left is 800 - 56.25 - 10 = 733.75, and each further step rises 1.1 * 25.78, about 28.4
    // pixels.
    const int step = k - 2;
    b.Move(ScaleX(kDesignWidth) - width - kOperationSmallRightGap,
           f.imgLocation->Top() - ScaleX(kOperationSmallAboveBar) - kOperationSmallRowStep * step * height, width,
           height);
}

void buildPlayButtons(MainForm& f) {
    // The play button is placed before the loop because the hint button's Left is worked out from
    // its Left and Width.
    auto& play = f.Operation[0];
    play.setStretch(true);
    PlaceAt(play, IsFullLayout() ? kOperationFull[0] : kOperationSmallPlay);
    LoadTablePicture(g_gifOperation[0], play);
    play.setVisible(false);
    play.setEnabled(false);
    for (int i = 1; i < OperationCount; ++i) f.Operation.Load(i);
    for (int i = 0; i < OperationCount; ++i) {
        g_operationHover[static_cast<std::size_t>(i)] = false;
        auto& b = f.Operation[i];
        // Normal pictures are read at every second entry, so button 3 takes entry 6.
        LoadTablePicture(g_gifOperation[static_cast<std::size_t>(2 * i)], b);
        if (i == 1) {
            // Only Top and size come from the table of places; the left value in d is ignored.
            // Stepping back 1.3 play widths leaves a gap of 0.3 of a width when both buttons are
            // equally wide.
            const DesignRect d = Displayed(IsFullLayout() ? kOperationFull[1] : kOperationSmallPlay);
            b.Move(play.Left() - kOperationHintStep * play.Width(), d.top, d.width, d.height);
        } else if (i >= 2) {
            if (IsFullLayout())
                PlaceAt(b, kOperationFull[static_cast<std::size_t>(i)]);
            else
                placeSmallColumn(f, i);
        }
        // Hidden and disabled together is the state drawnAs in offer_views.cpp takes as "not
        // offered", so ShowPlayOffer leaves the play and hint buttons alone until a play is
        // offered.
        b.setEnabled(false);
        b.setVisible(false);
    }
    if (IsFullLayout()) {
        PlaceAt(*f.ImageGaiPai, kGaiPaiFull);
        f.ImageGaiPai->setVisible(false);
        PlaceAt(*f.imgKanDiPai, kKanDiPaiFull);
        f.imgKanDiPai->setVisible(false);
        // Overrides the hiding in the loop above for sort, previous trick and lower all; they are
        // still disabled at this point.
        for (int i = 2; i < OperationCount; ++i) f.Operation[i].setVisible(true);
    }
}

// Gives each seat 33 pictures, 0 to 32, sized and hidden but not positioned. Element 0 already
// exists from createControls, so loading starts at 1 while sizing starts at 0. In the small layout
// an own card becomes 70.3 by 93.75.
void buildCards(MainForm& f) {
    for (int seat = 0; seat < 4; ++seat) {
        auto& cards = f.cardImage(seat);
        for (int i = 1; i < 33; ++i) cards.Load(i);
        const double w = ScaleX(seat == 0 ? kOwnCardWidth : kSeatCardWidth);
        const double h = ScaleY(seat == 0 ? kOwnCardHeight : kSeatCardHeight);
        for (int i = 0; i < 33; ++i) {
            cards[i].setWidth(w);
            cards[i].setHeight(h);
            cards[i].setVisible(false);
        }
    }
}

void buildBacksAndBubbles(MainForm& f) {
    const auto& bar = *f.imgDinglan;
    for (int k = 0; k < 3; ++k) {
        auto& s = f.shanImage[k];
        s.setStretch(true);
        // Only the position is used from this rectangle, and for the middle hand only its Left.
        // The top bar must have its final Top and height before this runs.
        const DesignRect d = Displayed(kShanPlaces[static_cast<std::size_t>(k)]);
        // The opposite hand hangs below the top bar; the bar's displayed height is scaled
        // once more here, as the table always did.
        const double top = k == 1 ? bar.Height() * ScaleX(1) + bar.Top() + ScaleY(kShanTopGap) : d.top;
        s.Move(d.left, top);
        s.setVisible(false);
        f.Speak[k].setVisible(false);
    }
    // The (height, width) pairs are copied unscaled; g_shanSize needs room for all 40 values.
    for (std::size_t i = 0; i < kShanSize.size(); ++i) g_shanSize[i] = kShanSize[i];
}

void buildMessageArea(MainForm& f) {
    double top0, height0;
    if (IsFullLayout()) {
        top0 = kSysmsgFull.r.top;
        height0 = kSysmsgFull.r.height;
    } else {
        // With a vertical scale of 0.78125 this gives 543.75 - 2 = 541.75 for the top and (15.625
        // + 4) / 2 = 9.8125 for one line's height.
        top0 = ScaleY(kSysmsgSmallTop) - kSysmsgSmallTopLift;
        height0 = (ScaleY(kSysmsgSmallRows) + kSysmsgSmallRowsExtra) / 2;
    }
    auto& line0 = f.Sysmsg[0];
    auto& line1 = f.Sysmsg[1];
    line0.setTop(top0);
    line0.setHeight(height0);
    PlaceAt(*f.Lbchat, IsFullLayout() ? kLbchatFull : kLbchatSmall);
    f.Lbchat->setBackColor(QColor());
    // The second line is stacked by the height the first one reports, not by height0, so the first
    // line's Top and height must be set before this.
    line1.setTop(line0.Top() + line0.DisplayedHeight());
    line1.setHeight(line0.DisplayedHeight());
    for (int i = 0; i <= 1; ++i) {
        auto& l = f.Sysmsg[i];
        l.setWidth(ScaleX(kSysmsgWidth));
        l.setLeft(ScaleX(kSysmsgLeft));
        l.setColors(kSysmsgColour, Qt::black);
        if (!IsFullLayout()) l.setFontSize(8);
        l.setVisible(true);
    }
    // Qt hands a window's font down to child widgets for whatever they have not set themselves, so
    // this size can reach controls beyond the message lines.
    QFont windowFont = f.font();
    windowFont.setPointSizeF(10);
    f.setFont(windowFont);
}

void buildChat(MainForm& f) {
    auto& c = *f.Chat;
    c.setVisible(true);
    // Starting from the edit's own palette keeps its other colour roles; only background and text
    // change.
    QPalette pal = c.edit()->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, kChatColour);
    c.edit()->setPalette(pal);
    c.edit()->setFrame(false);
    c.edit()->setFont(SongTi(15.75));
    c.edit()->setMaxLength(100);
    PlaceAt(c, IsFullLayout() ? kChatFull : kChatSmall);
}

void buildAdvertSpot(MainForm& f) {
    f.Bird->setStretch(true);
    PlaceAt(*f.Bird, kBird);
    f.Bird->setVisible(true);
    f.Bird->ZOrderFront();
    // The inset shifts just the top left corner; the size is the scaled design size of the spot,
    // with nothing taken off for the inset.
    f.WebBrowser1.Move(f.Bird->Left() + kBrowserInset, f.Bird->Top() + kBrowserInset, ScaleX(kBird.r.width),
                       ScaleY(kBird.r.height));
    f.WebBrowser1.setVisible(false);
}

void buildDeclarationPictures(MainForm& f) {
    const bool full = IsFullLayout();
    auto& first = f.imgJiaoZhu[0];
    first.setStretch(true);
    first.setVisible(false);
    for (int i = 1; i < 16; ++i) f.imgJiaoZhu.Load(i);
    const double jw = full ? kJiaoZhuFull.width : ScaleX(kJiaoZhuSmall.width);
    // The small height goes through ScaleX as well, so the button keeps its proportions whatever
    // the vertical scale is.
    const double jh = full ? kJiaoZhuFull.height : ScaleX(kJiaoZhuSmall.height);
    for (int i = 0; i < 16; ++i) {
        f.imgJiaoZhu[i].setWidth(jw);
        f.imgJiaoZhu[i].setHeight(jh);
        f.imgJiaoZhu[i].setVisible(false);
    }
    auto& point = f.imgDeFen[0];
    point.setStretch(true);
    point.setWidth(ScaleX(kDeFenSize.width));
    point.setHeight(ScaleY(kDeFenSize.height));
    point.setVisible(false);
    // Element 0 is stretched, sized and hidden before the other 23 are loaded; unlike the declare
    // buttons, they are not set one by one here.
    for (int i = 1; i < 24; ++i) f.imgDeFen.Load(i);
    f.lblDeFen->setWidth(kDeFenLabelWidth);
    f.lblDeFen->setHeight(kDeFenLabelHeight);
    const double xw = full ? kXianShiFull.width : ScaleX(kXianShiSmall.width);
    const double xh = full ? kXianShiFull.height : ScaleX(kXianShiSmall.height);
    for (int i = 0; i <= 1; ++i) {
        auto& x = f.imgXianShiDiPai[i];
        x.setStretch(true);
        x.setWidth(xw);
        x.setHeight(xh);
        x.setVisible(false);
    }
    // The full layout keeps the pass button's size from applyDesignPlaces; here only the size
    // changes, not the position.
    if (!full) {
        f.ImageGuo->setVisible(false);
        f.ImageGuo->setStretch(true);
        f.ImageGuo->setWidth(kImageGuoSmall.r.width);
        f.ImageGuo->setHeight(kImageGuoSmall.r.height);
    }
}

}  // namespace

// Run this after the location bar and top bar have been placed, because the small button column
// and the middle hand take their Top from them.
void BuildPlayArea() {
    MainForm& f = mainForm();
    buildClock(f);
    buildPlayButtons(f);
    buildCards(f);
    buildBacksAndBubbles(f);
    buildMessageArea(f);
    buildChat(f);
    buildAdvertSpot(f);
    buildDeclarationPictures(f);
    g_dealCount = 0;
    if (!IsFullLayout()) {
        f.imgKanDiPai->setStretch(true);
        f.imgKanDiPai->setWidth(kKanDiPaiSmallSize.r.width);
        f.imgKanDiPai->setHeight(kKanDiPaiSmallSize.r.height);
    }
    // Sent last, so that listeners find every control loaded and g_dealCount back at zero.
    emit tableEvents().playAreaBuilt();
}

}  // namespace tavlo
