// The zoom video windows frm_Local (index 0) and frm_Remote1..3 (index = RelSeat): small
// borderless windows above all others, one video box each, three buttons (close, grow,
// shrink) stepping through three sizes, dragged by a press on their frame.
//
// Places and sizes are design units (15 to a pixel), times the layout factors;
// the window's Left and Top are screen positions. The window draws no video itself: the
// frame events and Timer_Zoom hand frames to its vshow.
#pragma once

#include "common/types.h"
#include "platform/controls.h"
#include "platform/video_library.h"

#include <QWidget>

#include <array>
#include <memory>

namespace tavlo {

enum class ZoomSize { None = -1, Small = 0, Normal = 1, Large = 2 };

inline constexpr int ZoomWindows = 4;

class ZoomWindow : public QWidget {
public:
    explicit ZoomWindow(int index);  // Form_Load: the normal size, neither shown nor placed
    ~ZoomWindow() override;

    int index() const { return index_; }
    DisplayControl* vshow() const { return vshow_; }

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void Move(double left, double top);

    // The video box and button i in design units inside the window.
    struct Box {
        double left = 0, top = 0, width = 0, height = 0;
    };
    const Box& vshowBox() const { return vshowBox_; }
    const Box& button(int i) const { return buttons_[static_cast<std::size_t>(i)]; }
    PictureControl& ImgCmd(int i) { return *imgCmd_[static_cast<std::size_t>(i)]; }

    ZoomSize sizeInForce() const;
    void ImgCmd_Click(int i);  // 0 close, 1 grow, 2 shrink

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void setFramePicture(ZoomSize s);
    void setWindowSize(ZoomSize s);
    void setVshow(ZoomSize s);
    void changeTo(ZoomSize to);
    void placeAfterChange(ZoomSize s);
    void pushGeometry();
    void pushBox(QWidget* w, const Box& b);

    int index_;
    int m_frameOffset = 0;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    Box vshowBox_;
    std::array<Box, 3> buttons_;
    DisplayControl* vshow_;
    std::array<std::unique_ptr<PictureControl>, 3> imgCmd_;
    QPixmap background_;
    bool dragging_ = false;
    QPointF dragFrom_;
    double dragLeft_ = 0, dragTop_ = 0;
};

// The four windows: frm_Zoom creates a window on first use; the others never do.
ZoomWindow& frm_Zoom(int index);
ZoomWindow* LoadedZoom(int index);  // nullptr when not loaded
bool ZoomShown(int index);          // a window that is not loaded counts as hidden
void HideZoom(int index);
void UnloadZoom(int index);         // forgets its size
void UnloadAllZooms();

// The table window's place and size in design units, by which the zoom windows place themselves.
struct DesignRect {
    double left, top, width, height;
};
DesignRect TableWindowDesignRect();

}  // namespace tavlo
