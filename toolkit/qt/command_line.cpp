#include "application.h"

#include "qt_text.h"
#include "toolkit/windows.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include "base/escape.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace toolkit {

namespace {

// The options Qt's application object takes for itself (the platform, the
// display, styles and the like): accepted and left for it, never shown.
struct QtOption {
    const char* name;
    bool takes_value;
};
constexpr QtOption qt_options[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
};

// Whether all of it was written: a full disk or a closed descriptor shows
// only at the flush.
bool print(FILE* to, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    const bool written = std::fwrite(bytes.constData(), 1, size, to) == size;
    return std::fflush(to) == 0 && written && !std::ferror(to);
}

// What a message repeats of the arguments, escaped as every message's is.
QString shown(const QString& text, std::size_t limit = base::ECHO_LIMIT)
{
    return QString::fromStdString(base::escaped(text.toStdString(), limit));
}

// --help and --version print and end; when standard output takes nothing,
// the status says so, as tabula-sheet's does.
int printed(const QString& name, const QString& text)
{
    if (print(stdout, text))
        return 0;
    const int error = errno;
    print(stderr,
        name + QStringLiteral(": cannot write to standard output: ") + QString::fromLocal8Bit(std::strerror(error))
            + u'\n');
    return 1;
}

} // namespace

int read_command_line(int argc, char** argv, const ProgramAbout& about)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString name = to_qstring(about.name);

    QCommandLineParser parser;
    // Qt's own options are written with one dash: -platform xcb.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(to_qstring(about.summary));
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(
        {QStringLiteral("V"), QStringLiteral("version")}, QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption& o : qt_options) {
        QCommandLineOption option(QString::fromLatin1(o.name));
        if (o.takes_value)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    if (!parser.parse(arguments)) {
        // Qt's "Unknown option 'x'." as one line of ours.
        QString why = parser.errorText().section(u'\n', 0, 0);
        if (why.endsWith(u'.'))
            why.chop(1);
        if (!why.isEmpty())
            why[0] = why[0].toLower();
        print(stderr,
            name + QStringLiteral(": ") + shown(why, 400) + QStringLiteral(" (see ") + name
                + QStringLiteral(" --help)\n"));
        return 2;
    }
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // The usage line names the program as it is installed, whatever path started it.
        if (text.startsWith(QStringLiteral("Usage: ")))
            text = QStringLiteral("Usage: ") + name + text.mid(text.indexOf(u' ', 7));
        return printed(name,
            text + QStringLiteral("\nThe toolkit's own options, such as -platform and -display, are accepted too.\n"));
    }
    if (parser.isSet(version)) {
        return printed(name, name + u' ' + to_qstring(about.version) + u'\n');
    }
    if (!parser.positionalArguments().isEmpty()) {
        print(stderr,
            name + QStringLiteral(": unexpected argument '") + shown(parser.positionalArguments().constFirst())
                + QStringLiteral("'; ") + name + QStringLiteral(" takes no arguments (see ") + name
                + QStringLiteral(" --help)\n"));
        return 2;
    }
    // The application object, when it comes, takes Qt's options from here.
    keep_command_line(argc, argv);
    return -1;
}

} // namespace toolkit
