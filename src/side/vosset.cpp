/*
 * Runs a settings window whose rows are two-state switches, so flipping a row again is its own
 * undo. A click goes through flipRow, which changes the setting, applies it and redraws the button
 * from the new state; Cancel sends the marked rows down the same path. The marks in m_rowChanged
 * hold only the parity of the clicks, and OK simply clears them. VosSet() builds the window when
 * needed, with the buttons matching the settings of that moment.
 */
#include "side/vosset.h"

#include "cards/resources.h"
#include "cards/sound.h"
#include "common/state_cards.h"
#include "common/state_link_pure.h"
#include "common/state_side.h"
#include "side/side_form.h"
#include "side/side_windows.h"
#include "table/layout.h"
#include "table/table_view.h"

#include <QPainter>
#include <QPointer>

namespace tavlo {

bool g_tableColour = false;

void ResetTableColour() { g_tableColour = false; }

namespace {

QPointer<VosSetWindow> g_vosSet;
// True for a row clicked an odd number of times since the marks were last cleared. Three clicks
// leave it true, and one flip undoes them all.
std::array<bool, VosSetRows> m_rowChanged{};

const char* const kCaptions[VosSetRows] = {"背景音乐", "系统声音", "功能声音", "牌桌颜色"};
constexpr QRect kCaptionPlace(16, 40, 91, 35);  // row 0; rows are 56 pixels apart
constexpr int kRowStep = 56;
constexpr int kRowButtonW = 65, kRowButtonH = 30, kRowButtonGap = 20;
constexpr int kOkLeft = 28, kOkTop = 264;

// Indexed by rows 0 to 2; the colour row has no entry, so switchPicture must not be given row 3.
// flipRow casts rows 1 and 2 to SoundSwitch, so this order and that enum have to agree.
const bool* const kSwitches[3] = {&g_musicOn, &g_systemSoundOn, &g_functionSoundOn};

bool fullLayout() { return IsFullLayout(); }

// Goes through VosSet(), so it builds the window if there is none yet.
void setButton(int row, int picture) { LoadGifImage(picture, *VosSet().Command2[static_cast<std::size_t>(row)]); }

int switchPicture(int row) { return *kSwitches[row] ? PicSwitchOff : PicSwitchOn; }
int colourPicture() { return g_tableColour ? PicToGreen : PicToBlue; }

void repaintTable() {
    if (TableWindowExists()) PaintTableSurface(g_tableColour);
}

// One row flipped with all its effects, for a click and for Cancel's undo alike.
void flipRow(int row) {
    if (row == 0) {
        // The result of the flip decides between playing and stopping, so cancelling a
        // switched-off row plays the music again.
        if (FlipSoundSwitch(SoundSwitch::Music)) {
            PlayWav(g_soundPath[1], true);
            SetWavVolume(3000);
        } else {
            StopWav();
        }
        setButton(row, switchPicture(row));
    } else if (row < 3) {
        FlipSoundSwitch(static_cast<SoundSwitch>(row));
        setButton(row, switchPicture(row));
    } else if (fullLayout()) {
        // Outside the full layout the colour and its button stay as they are. The flag changes
        // before the repaint and the picture, since both read it.
        g_tableColour = !g_tableColour;
        repaintTable();
        setButton(row, colourPicture());
    }
}

QPixmap captionPicture(const QString& text, QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(250, 236, 190));
    p.setPen(QColor(120, 80, 20));
    // The half-pixel inset centres the one-pixel outline on whole pixels, and the reduced size
    // keeps its right and bottom edges inside the pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    QFont f = p.font();
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, text);
    return pm;
}

}  // namespace

VosSetWindow::VosSetWindow() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("音效设置"));
    setFixedSize(kVosSetSize);
    for (int i = 0; i < 2; ++i) {
        Command1[static_cast<std::size_t>(i)] = std::make_unique<PictureControl>(this, i);
        Command1[static_cast<std::size_t>(i)]->widget()->setCursor(Qt::PointingHandCursor);
        Command1[static_cast<std::size_t>(i)]->onClick = [](int index) { VosSet_Command1_Click(index); };
    }
    for (int i = 0; i < VosSetRows; ++i) {
        auto* caption = new QLabel(this);
        caption->setGeometry(kCaptionPlace.translated(0, i * kRowStep));
        caption->setPixmap(captionPicture(QString::fromUtf8(kCaptions[i]), kCaptionPlace.size()));
        Image1[static_cast<std::size_t>(i)] = caption;
        auto button = std::make_unique<PictureControl>(this, i);
        button->setStretch(true);
        // Row 1 has its caption at 16, 96, so its button stands at 16 + 91 + 20 = 127 and 96 + 3 =
        // 99.
        button->Move(caption->x() + caption->width() + kRowButtonGap, caption->y() + 3, kRowButtonW, kRowButtonH);
        button->onClick = [](int index) { VosSet_Command2_Click(index); };
        Command2[static_cast<std::size_t>(i)] = std::move(button);
    }
}

void VosSetWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient bg(0, 0, 0, height());
    bg.setColorAt(0, QColor(40, 92, 128));
    bg.setColorAt(1, QColor(18, 48, 72));
    p.fillRect(rect(), bg);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPixelSize(14);
    p.setFont(f);
    p.drawText(QRect(0, 8, width(), 22), Qt::AlignCenter, windowTitle());
    p.setPen(QColor(8, 24, 40));
    // An outline drawn with a one-pixel pen reaches one pixel beyond its rectangle, hence the
    // smaller size.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

VosSetWindow& VosSet() {
    if (g_vosSet) return *g_vosSet;
    // Must be set before the rows are filled: setButton calls VosSet() again, and with a null
    // pointer that call would start building another window, without end.
    g_vosSet = new VosSetWindow;
    VosSetWindow& w = *g_vosSet;
    w.hide();
    RegisterSideWindow(SideWindow::VosSet, g_vosSet);
    PictureControl& ok = *w.Command1[0];
    PictureControl& cancel = *w.Command1[1];
    LoadGifImage(PicOk, ok);
    LoadGifImage(PicCancel, cancel);
    ok.Move(kOkLeft, kOkTop);
    // Measured from OK once it has its picture and place: an OK 50 wide at 28 puts Cancel at 28 +
    // 70 = 98.
    cancel.Move(ok.Left() + 1.4 * ok.Width(), ok.Top());
    for (int row = 0; row < VosSetRows; ++row) {
        m_rowChanged[static_cast<std::size_t>(row)] = false;
        setButton(row, row < 3 ? switchPicture(row) : colourPicture());
    }
    return w;
}

void UnloadVosSet() {
    UnloadLater(g_vosSet.data());
    // Cleared at once, so the next VosSet() builds anew even if the old window still exists.
    g_vosSet = nullptr;
    m_rowChanged.fill(false);
}

void VosSet_Command2_Click(int index) {
    if (index < 0 || index >= VosSetRows) return;
    auto& changed = m_rowChanged[static_cast<std::size_t>(index)];
    changed = !changed;
    flipRow(index);
}

void VosSet_Command1_Click(int index) {
    if (index != 0 && index != 1) return;
    HideSideWindow(SideWindow::VosSet);
    for (int row = 0; row < VosSetRows; ++row) {
        auto& changed = m_rowChanged[static_cast<std::size_t>(row)];
        // After three clicks on row 0 and two on row 1, Cancel flips row 0 once and leaves row 1
        // alone.
        if (index == 1 && changed) flipRow(row);
        changed = false;
    }
}

}  // namespace tavlo
