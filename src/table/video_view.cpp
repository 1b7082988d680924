/*
 * Shows, hides and feeds the camera preview over the own portrait and the video panels of the
 * other seats. PlaceOwnPreview fits the preview to the portrait and leaves it hidden until
 * ShowOwnPreview. Functions that take a seat check its number first, so a bad one changes nothing.
 * Pictures arrive frame by frame and go straight to the display control, which is separate from
 * showing the panel.
 */
#include "table/video_view.h"

#include "common/state_table.h"
#include "common/state_video.h"
#include "platform/video_library.h"
#include "table/layout.h"
#include "table/mainform.h"

namespace tavlo {

namespace {
bool isSeat(int n) { return n >= 1 && n <= VideoSeats; }

// Skips an element that isn't loaded, so hiding a panel works even when only part of it exists.
template <class Array>
void setShown(Array& a, int i, bool shown) {
    if (a.exists(i)) a[i].setVisible(shown);
}
}  // namespace

void PlaceOwnPreview() {
    MainForm& f = mainForm();
    const auto& own = f.Tou[0];
    f.vcap1.Move(own.Left(), own.Top(), own.Width(), own.Height() - ScaleX(7));
    f.vcap1.setVisible(false);
}

void ShowOwnPreview() {
    MainForm& f = mainForm();
    f.PicLocal[0].setVisible(true);
    f.vcap1.setVisible(true);
    f.vcap1.ZOrderFront();
    // Raised after the preview; in the other order the preview would cover its toolbar.
    f.PicLocal[0].ZOrderFront();
}

void ShowOwnPreviewFrame(const QByteArray& frame) {
    // A frame is dropped when the widget is not a DisplayControl.
    if (auto* preview = dynamic_cast<DisplayControl*>(mainForm().vcap1.widget())) preview->ShowFrame(frame);
}

void ShowSeatVideo(int seat) {
    if (!isSeat(seat)) return;
    MainForm& f = mainForm();
    f.ImgKuang[seat].setVisible(true);
    f.PicLocal[seat].setVisible(true);
    f.vshow[seat].setVisible(true);
    f.vshow[seat].ZOrderFront();
}

void HideSeatVideo(int seat, bool reopenOffered) {
    if (!isSeat(seat)) return;
    MainForm& f = mainForm();
    setShown(f.vshow, seat, false);
    setShown(f.PicLocal, seat, false);
    setShown(f.ImgKuang, seat, false);
    setShown(f.ImgShow, seat, reopenOffered);
}

bool SeatVideoShown(int seat) { return isSeat(seat) && mainForm().vshow[seat].Visible(); }

void ShowSeatVideoFrame(int seat, const QByteArray& frame) {
    if (!isSeat(seat)) return;
    if (auto* d = mainForm().vshow[seat].display()) d->ShowFrame(frame);
}

void BindVideoToolbars(std::function<void(int)> iconClicked, std::function<void(int)> reopenClicked) {
    MainForm& f = mainForm();
    // Each loaded icon gets its own copy of the handler and is told apart by the index passed to
    // it.
    for (int i = 0; i < ImCmdCount; ++i)
        if (f.ImCmd.exists(i)) f.ImCmd[i].onClick = iconClicked;
    for (int n = 1; n <= VideoSeats; ++n)
        if (f.ImgShow.exists(n)) f.ImgShow[n].onClick = reopenClicked;
}

}  // namespace tavlo
