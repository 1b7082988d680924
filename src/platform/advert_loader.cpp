#include "platform/advert_loader.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QOpenGLContext>

QT_BEGIN_NAMESPACE
// Qt Gui's own setter of the global share context (exported, not in its public headers);
// the browser engine reads the context through the public getter.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace tavlo {

namespace {

void deleteGlobalShareContext() {
    delete QOpenGLContext::globalShareContext();
    qt_gl_set_global_share_context(nullptr);
}

// The browser engine composes its pages through OpenGL contexts that share with the
// application's global one, and reads that context when it starts. Qt makes it at start-up
// only when asked before the application exists, which would load the graphics driver on
// every run; it is made here instead, once, just before the engine's module is loaded.
// Without OpenGL (the offscreen platform) the context stays invalid and the engine draws
// in software.
void prepareGlobalShareContext() {
    if (QOpenGLContext::globalShareContext()) return;
    auto* context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
    qAddPostRoutine(deleteGlobalShareContext);
}

}  // namespace

LoadedAdvertView::LoadedAdvertView(QString modulePath) : path_(std::move(modulePath)) {}

LoadedAdvertView::~LoadedAdvertView() = default;

QWidget* LoadedAdvertView::navigate(const QUrl& url, QWidget* parent) {
    if (!tried_) {
        tried_ = true;
        using Make = AdvertView* (*)();
        prepareGlobalShareContext();
        // The module stays loaded for the rest of the run: its view lives as long.
        QLibrary module(path_);
        if (auto make = reinterpret_cast<Make>(module.resolve("tavlo_make_advert_view"))) view_.reset(make());
    }
    if (!view_) {
        RaiseAdvertNavigateError();
        return nullptr;
    }
    return view_->navigate(url, parent);
}

QString AdvertModulePath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/libtavlo_advert.so"); }

}  // namespace tavlo
