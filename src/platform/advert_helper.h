// The advert view the client installs. The page is shown by a helper program of our own
// (tavlo-advert, beside the program), so that the browser engine never enters the table's
// process or touches its window: the helper's window lies inside the table window, over
// the spot widget this view hands out, and follows that widget's place and visibility.
// The helper starts with the first advert and ends with the view (or with the program:
// it quits when its input closes); the window thread never waits for it. A helper that
// cannot start, overruns a wait or breaks the pipe's rules is killed at once and leaves
// the spot empty: a navigation error, as a page that fails.
#pragma once

#include "platform/advert_view.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace tavlo {

class HelperAdvertView final : public AdvertView {
public:
    // From the helper's start to its first line, and from a page's load to its outcome.
    static constexpr std::int64_t StartWaitMs = 20000;
    static constexpr std::int64_t PageWaitMs = 30000;
    // How long a helper whose input is closed may take to quit before it is killed.
    static constexpr std::int64_t EndWaitMs = 2000;
    // With this variable naming a file, every line to and from the helper is appended to
    // it ("> " and "< ").
    static constexpr char TraceVariable[] = "TAVLO_ADVERT_TRACE";

    explicit HelperAdvertView(QString program);
    ~HelperAdvertView() override;
    QWidget* navigate(const QUrl& url, QWidget* parent) override;

    // Ends a helper that has overrun its wait; a timer runs it while a wait runs.
    void checkWaits();
    // The helper's process id while it runs, else 0.
    qint64 helperPid() const;
    // Kills the ended helpers that have overrun EndWaitMs; a timer runs it while any are
    // left, and how many are left.
    static void checkEndings();
    static int endingHelpers();

private:
    struct Helper;
    std::unique_ptr<Helper> d_;
};

// tavlo-advert in the program's folder.
QString AdvertHelperPath();

}  // namespace tavlo
