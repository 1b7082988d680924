// The table window MainForm: one borderless window whose surface Pic1 carries every
// control of the table. The constructor creates element 0 of each control array and the
// single controls (unplaced); BuildSeatPanels and BuildPlayArea load the other elements
// and place everything.
#pragma once

#include "platform/controls.h"
#include "table/widget_control.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace tavlo {

class MainForm : public QWidget {
public:
    MainForm();
    ~MainForm() override;

    // ---- Table surface and its bars ----
    TableSurface* Pic1 = nullptr;   // the table surface, pixels of the 1024 x 768 design
    std::unique_ptr<PictureControl> Pic2; // hidden: the small table background
    std::unique_ptr<PictureControl> pic3; // hidden: the green table picture
    std::unique_ptr<PictureControl> pic4; // hidden: the blue table picture
    std::unique_ptr<PictureControl> imgDinglan;  // top bar
    std::unique_ptr<PictureControl> imgDilan;    // bottom bar
    std::unique_ptr<PictureControl> imgLocation; // location bar with the two phrase spots

    // ---- Seat panels ----
    PictureArray Tou;        // 0..3 avatars by RelSeat
    PictureArray ImgKuang;   // 1..3 video frames
    ControlArray<VideoBoxControl> vshow;  // 1..3 seat video boxes
    PictureArray PicLocal;   // 0..3 video toolbars (ImCmd icons are their children)
    PictureArray ImCmd;      // 0..15 video toolbar icons
    PictureArray ImgShow;    // 1..3 reopen-video buttons
    LabelArray Nid;          // 0..3 names
    LabelArray Cash;         // 0..3 gold
    LabelArray Level;        // 0..3 level titles
    PictureArray AnNiu;      // 0..8 toolbar
    std::unique_ptr<LabelControl> Location;
    std::unique_ptr<PictureControl> imgword1;
    std::unique_ptr<PictureControl> imgword2;
    PictureArray OK;         // 0..3 ready marks
    PictureArray imgDiPai;   // 0..7 kitty row

    // ---- Play area ----
    std::unique_ptr<PictureControl> Time_Img;  // countdown clock
    std::unique_ptr<LabelControl> Number;      // its seconds
    PictureArray Operation;              // 0..4 play, hint, sort, previous trick, lower all
    PictureArray cardImage0;             // 0..32 own cards
    PictureArray cardImage1;             // 0..32 left seat
    PictureArray cardImage2;             // 0..32 opposite seat
    PictureArray cardImage3;             // 0..32 right seat
    PictureArray imgJiaoZhu;             // 0..15 declare buttons (JiaoZhuOption order)
    PictureArray imgDeFen;               // 0..23 point cards taken
    PictureArray imgXianShiDiPai;        // 0..1 declared cards at the board
    std::unique_ptr<PictureControl> ImageGuo;        // pass
    std::unique_ptr<PictureControl> imgKanDiPai;     // view the kitty
    std::unique_ptr<PictureControl> ImageGaiPai;     // bury
    std::unique_ptr<PictureControl> imgBaopai;       // declaration board
    std::unique_ptr<PictureControl> imgBaopaiKuang;  // frame shown while a declaration can be made
    std::unique_ptr<PictureControl> ImageZhuangJia;  // dealer mark
    PictureArray Speak;                  // 0..2 declaration bubbles of RelSeat 1..3
    PictureArray shanImage;              // 0..2 hands seen from behind, RelSeat 1..3
    std::unique_ptr<LabelControl> lblDeFen;    // points taken
    std::unique_ptr<PictureControl> imgJishu;  // spot of the hand-detail popup
    std::unique_ptr<PictureControl> Bird;      // advert spot
    WidgetControl WebBrowser1;           // advert view, attached when an advert arrives
    std::unique_ptr<TextBoxControl> Chat;      // chat input
    std::unique_ptr<LabelControl> Lbchat;      // chat-log spot
    ControlArray<ListLineControl> Sysmsg;  // 0..1 system-message lines
    WidgetControl vcap1;                 // own camera preview, over Tou(0)
    std::unique_ptr<LabelControl> Tiplbl;      // tooltip box of the own video toolbar

    // ---- Window chrome (on the window itself, outside Pic1) ----
    std::unique_ptr<PictureControl> Skin;
    std::unique_ptr<PictureControl> ImgIcon;
    PictureArray ImgClose;   // 0 the button, 1..3 normal, hover, pressed pictures
    PictureArray ImgMin;
    std::unique_ptr<LabelControl> LbMove;
    std::unique_ptr<LabelControl> lcaption;
    bool m_chromeReset = true;

    // ---- Timers (their handlers are connected by their owners) ----
    QTimer tmrJiePai;       // deal animation start
    QTimer Timerformer;     // end of the previous-trick view, 1500 ms, single shot

    // Card pictures of a seat by RelSeat (0 own, 1 left, 2 opposite, 3 right).
    PictureArray& cardImage(int relSeat);

    // Window events of the table window.
    std::function<void()> onFormResize;    // minimised or restored
    std::function<void()> onFormActivate;
    std::function<void(const MouseArgs&)> onFormMouseMove;

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void createControls();
    void applyDesignPlaces();
    void wireHandlers();

    bool minimised_ = false;  // as the resize handler last saw it
};

// The one table window, created on first use.
MainForm& mainForm();
// True once the table window exists (code that runs before start-up must not create it).
bool mainFormExists();
// Drops the window (tests and shutdown).
void destroyMainForm();

}  // namespace tavlo
