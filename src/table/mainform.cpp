#include "table/mainform.h"

#include "platform/video_library.h"
#include "table/design_art.h"
#include "table/frame.h"
#include "table/handlers.h"
#include "table/layout.h"
#include "table/table_events.h"
#include "table/table_windows.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tavlo {

namespace {
MainForm* g_mainForm = nullptr;

template <class T>
std::unique_ptr<T> make(QWidget* parent, int index = 0) {
    return std::make_unique<T>(parent, index);
}

void handPointer(Control& c) { c.widget()->setCursor(Qt::PointingHandCursor); }
constexpr double kChromeParkLeft = -200, kChromeParkTop = -200;
}  // namespace

MainForm& mainForm() {
    if (!g_mainForm) {
        g_mainForm = new MainForm();
        // The video panels, the chat box, the avatars' private line and the phrase buttons
        // bind in the layers that handle them, through the views, so the window must be
        // reachable by then.
        emit tableEvents().controlsBound(*g_mainForm);
    }
    return *g_mainForm;
}

bool mainFormExists() { return g_mainForm != nullptr; }

void destroyMainForm() {
    delete g_mainForm;
    g_mainForm = nullptr;
}

MainForm::MainForm() : QWidget(nullptr, Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("velsk"));
    resize(1024, 768);
    setMouseTracking(true);
    Timerformer.setInterval(1500);
    Timerformer.setSingleShot(true);
    createControls();
    applyDesignPlaces();
    ApplyWindowDesign(*this);
    wireHandlers();
    WatchTableWindows(*this);
}

MainForm::~MainForm() {
    if (g_mainForm == this) g_mainForm = nullptr;
}

PictureArray& MainForm::cardImage(int relSeat) {
    switch (relSeat & 3) {
    case 1: return cardImage1;
    case 2: return cardImage2;
    case 3: return cardImage3;
    default: return cardImage0;
    }
}

// Element 0 of every array and the single controls, created in stacking order: the
// bars at the back, the cards above them, buttons and texts in front.
void MainForm::createControls() {
    // Chrome lies on the window itself; the table surface covers it on a design-size screen.
    Skin = make<PictureControl>(this);
    Skin->setVisible(false);
    ImgIcon = make<PictureControl>(this);
    ImgIcon->setStretch(true);
    ImgClose.set(0, make<PictureControl>(this));
    ImgMin.set(0, make<PictureControl>(this));
    for (int i = 1; i <= 3; ++i) {
        ImgClose.Load(i);
        ImgMin.Load(i);
    }
    LbMove = make<LabelControl>(this);
    lcaption = make<LabelControl>(this);

    Pic1 = new TableSurface(this);
    Pic1->setGeometry(0, 0, 1024, 768);
    QWidget* s = Pic1;

    imgDinglan = make<PictureControl>(s);
    imgDilan = make<PictureControl>(s);
    imgLocation = make<PictureControl>(s);
    for (auto* p : {&Pic2, &pic3, &pic4}) {
        *p = make<PictureControl>(s);
        (*p)->setVisible(false);
    }

    for (int i = 0; i <= 2; ++i) shanImage.set(i, make<PictureControl>(s, i));
    for (PictureArray* a : {&cardImage1, &cardImage2, &cardImage3, &cardImage0}) {
        auto& c = a->set(0, make<PictureControl>(s));
        c.setStretch(true);
        c.setVisible(false);
    }
    handPointer(cardImage0[0]);

    imgDiPai.set(0, make<PictureControl>(s));
    imgDeFen.set(0, make<PictureControl>(s));
    for (int i = 0; i <= 1; ++i) imgXianShiDiPai.set(i, make<PictureControl>(s, i));
    imgBaopai = make<PictureControl>(s);
    imgBaopaiKuang = make<PictureControl>(s);
    // The frame is drawn around the offers and raised over them at every new hand: a click
    // inside it belongs to the offer, the pass or the bury button under it.
    imgBaopaiKuang->widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    ImageZhuangJia = make<PictureControl>(s);
    for (int i = 0; i <= 2; ++i) Speak.set(i, make<PictureControl>(s, i));

    // The video frames, boxes, toolbars, their icons and the reopen buttons are all
    // part of the window design (no element is loaded).
    for (int n = 1; n <= 3; ++n) {
        ImgKuang.set(n, make<PictureControl>(s, n));
        vshow.set(n, make<VideoBoxControl>(s, n));
    }
    for (int n = 0; n <= 3; ++n) {
        PicLocal.set(n, make<PictureControl>(s, n));
        for (int k = 0; k < 4; ++k) ImCmd.set(4 * n + k, make<PictureControl>(PicLocal[n].widget(), 4 * n + k));
    }
    handPointer(ImCmd[0]);
    for (int n = 1; n <= 3; ++n) ImgShow.set(n, make<PictureControl>(s, n));
    Tou.set(0, make<PictureControl>(s));
    vcap1.attach(new DisplayControl(s));
    vcap1.setVisible(false);

    Nid.set(0, make<LabelControl>(s));
    Cash.set(0, make<LabelControl>(s));
    Level.set(0, make<LabelControl>(s));
    Location = make<LabelControl>(s);
    lblDeFen = make<LabelControl>(s);
    imgword1 = make<PictureControl>(s);
    imgword2 = make<PictureControl>(s);
    imgJishu = make<PictureControl>(s);

    OK.set(0, make<PictureControl>(s));
    Time_Img = make<PictureControl>(s);
    Number = make<LabelControl>(s);

    Operation.set(0, make<PictureControl>(s));
    handPointer(Operation[0]);
    imgJiaoZhu.set(0, make<PictureControl>(s));
    ImageGuo = make<PictureControl>(s);
    imgKanDiPai = make<PictureControl>(s);
    ImageGaiPai = make<PictureControl>(s);
    for (PictureControl* c : {ImageGuo.get(), imgKanDiPai.get(), ImageGaiPai.get()}) handPointer(*c);

    AnNiu.set(0, make<PictureControl>(s));
    AnNiu[0].setVisible(false);
    handPointer(AnNiu[0]);
    Bird = make<PictureControl>(s);
    WebBrowser1.setVisible(false);
    Chat = std::make_unique<TextBoxControl>(s);
    Lbchat = make<LabelControl>(s);
    Lbchat->widget()->setCursor(Qt::PointingHandCursor);
    Sysmsg.set(0, make<ListLineControl>(s, 0));
    Sysmsg.set(1, make<ListLineControl>(s, 1));
    Tiplbl = make<LabelControl>(s);
    Tiplbl->setVisible(false);
}

// Where the window design puts the controls that no construction step places.
void MainForm::applyDesignPlaces() {
    auto put = [](Control& c, const DesignPlace& d, bool stretch) {
        if (auto* p = dynamic_cast<PictureControl*>(&c)) p->setStretch(stretch);
        c.Move(d.left, d.top, d.width, d.height);
    };
    put(*imgDinglan, kDesignTopBar, true);
    put(*imgDilan, kDesignBottomBar, true);
    put(*ImageGuo, kDesignGuo, true);
    ImageGuo->setVisible(false);
    put(*ImageGaiPai, kDesignGaiPai, false);
    put(*imgKanDiPai, kDesignKanDiPai, true);
    put(*imgBaopai, kDesignBaopai, true);
    put(*imgBaopaiKuang, kDesignBaopaiKuang, true);
    put(*ImageZhuangJia, kDesignZhuangJia, true);
    put(*imgJishu, kDesignJishu, true);
    for (int i = 0; i <= 2; ++i) {
        put(Speak[i], kDesignSpeak, true);
        Speak[i].setVisible(false);
    }
    put(OK[0], kDesignOk, false);
    OK[0].setVisible(false);
    for (int n = 1; n <= 3; ++n) put(ImgKuang[n], kDesignImgKuang, true);
    // The frame's controls wait outside the window until a frame is painted: the surface
    // may be sent to the back, and they must not show on a frameless table.
    for (Control* c : {static_cast<Control*>(ImgIcon.get()), static_cast<Control*>(&ImgClose[0]),
                       static_cast<Control*>(&ImgMin[0]), static_cast<Control*>(LbMove.get()),
                       static_cast<Control*>(lcaption.get())})
        c->Move(kChromeParkLeft, kChromeParkTop);
}

void MainForm::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Only a change between minimised and shown is one: the window manager also reports
    // states such as full screen, and a re-created native window reports its state again.
    if (e->type() == QEvent::WindowStateChange && isMinimized() != minimised_) {
        minimised_ = isMinimized();
        if (onFormResize) onFormResize();
    }
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && onFormActivate) onFormActivate();
    if (e->type() == QEvent::WindowTitleChange && lcaption) lcaption->setCaption(windowTitle());
}

// Once laid out, the frame is painted afresh on every expose.
void MainForm::paintEvent(QPaintEvent*) {
    if (DrawSkinCalls() == 0 || !Skin) return;
    QPainter p(this);
    PaintSkin(p, size(), Skin->Picture());
}

void MainForm::mouseMoveEvent(QMouseEvent* e) {
    if (onFormMouseMove) onFormMouseMove({0, e->button(), e->position().x(), e->position().y()});
}

void MainForm::closeEvent(QCloseEvent* e) {
    emit tableEvents().windowClosed();
    e->accept();
}

}  // namespace tavlo
