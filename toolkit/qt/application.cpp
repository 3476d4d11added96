#include "application.h"

#include "accessibility.h"
#include "base/fatal_error.h"
#include "qt_text.h"
#include "toolkit/failure.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace toolkit {

namespace {

// A toolkit failure, once windows are up: the user decides whether to go on.
void failure_box(std::string_view what)
{
    QMessageBox box(QMessageBox::Warning,
        QStringLiteral("Error diagnosed by RealWin"),
        QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size())) + QStringLiteral(" ... Continue?"),
        QMessageBox::Yes | QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    if (box.exec() != QMessageBox::Yes)
        fatal_error(what);
}

bool has_display()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

[[noreturn]] void no_display(const QString& why)
{
    std::fprintf(stderr,
        "tabula: cannot open a display: %s; run TABULA in a desktop session, or set DISPLAY to a running X "
        "server (e.g. one started with Xvfb)\n",
        qPrintable(why));
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

int kept_argc = 0;
char** kept_argv = nullptr;

QtMessageHandler qt_default_handler = nullptr;

struct HeldMessage {
    QtMsgType type;
    QString text;
};
std::vector<HeldMessage> held_messages;

// While the platform starts, Qt's messages are held back: if it cannot start,
// Qt's fatal message would abort and dump core after a few lines of its own,
// and the user gets one line saying what is missing instead. If it starts,
// the messages go out as they would have.
void starting_message_handler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        held_messages.push_back({type, message});
        return;
    }
    QString why = held_messages.empty() ? message : held_messages.front().text;
    no_display(why.section(u'\n', 0, 0));
}

// Watches a window's first paint, then lets the event loop finish flushing
// it before the heap is trimmed.
class FirstPaintWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
#ifdef __GLIBC__
                // Start-up frees much of what it allocated (the font
                // configuration it parsed): the free pages go back now.
                malloc_trim(0);
#endif
            });
            deleteLater();
        }
        return false;
    }
};

} // namespace

QApplication* application()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return app;
    if (!has_display())
        no_display(QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set"));
    // The viewer takes no text input, so it loads no input method unless
    // the user's environment names one.
    if (qEnvironmentVariableIsEmpty("QT_IM_MODULE"))
        qputenv("QT_IM_MODULE", "none");
    static int argc = 1;
    static char name[] = "tabula";
    static char* argv[] = {name, nullptr};
    int& app_argc = kept_argv ? kept_argc : argc;
    char** app_argv = kept_argv ? kept_argv : argv;
    join_assistive_technology_when_it_starts();
    qt_default_handler = qInstallMessageHandler(starting_message_handler);
    auto* app = new QApplication(app_argc, app_argv);
    qInstallMessageHandler(qt_default_handler);
    for (const HeldMessage& m : held_messages)
        qt_default_handler(m.type, QMessageLogContext(), m.text);
    held_messages.clear();
    return app;
}

void keep_command_line(int argc, char** argv)
{
    kept_argc = argc;
    kept_argv = argv;
}

QApplication* prepare_application()
{
    QApplication* app = application();
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        app->setQuitOnLastWindowClosed(false);
        set_failure_reporter(failure_box);
        install_accessibility();
    }
    return app;
}

void settle_after_first_paint(QWidget* window)
{
    static bool settled = false;
    if (settled)
        return;
    settled = true;
    window->installEventFilter(new FirstPaintWatcher(window));
}

} // namespace toolkit
