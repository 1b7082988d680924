// The look shared by the chat windows: a borderless tool window above the table with a
// painted background and a close strip along its top.
#pragma once

#include <QLabel>
#include <QWidget>

#include <functional>

namespace tavlo {

class SideFrame : public QWidget {
public:
    SideFrame(const QString& caption, QSize size);

    // The close strip: a transparent label along the top with a hand cursor.
    QLabel* Label1 = nullptr;
    std::function<void()> onLabel1Click;

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString caption_;
};

}  // namespace tavlo
