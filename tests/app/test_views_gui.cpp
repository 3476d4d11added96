// What the main window offers beyond the table, on the offscreen platform:
// Ctrl+0 to Ctrl+8 and the context menu choose a coloured view (Ctrl+0 the
// plain table, exactly as at start), a coloured view names the hovered value,
// typing finds an element without opening its sheet, and the picture saved
// is the view shown.

#define QTEST_QPA_MOUSE_HANDLING

#include "app/table_menu.h"
#include "app/tabula.h"
#include "app/tabula_win.h"
#include "calculator/calculator.h"
#include "table/cell_geometry.h"
#include "table/table_drawing.h"
#include "toolkit/qt_access.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

using namespace toolkit;

namespace {

QWidget* area()
{
    return drawing_area_widget(main_window);
}

void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(area(), k, modifiers);
    // Lets the repaint and status text that follow from the key happen before the caller looks at
    // them.
    QCoreApplication::processEvents();
}

// Latin-1 letters, the accented ones as the keys of their own that Qt names
// (Qt::Key_Eacute is the code of É).
void type(const char* letters)
{
    // In Latin-1 each byte is one letter, so "h\xE9l" gives three. An é (0xE9) is sent with the
    // key code of É (0xC9) but keeps the small é as its text.
    for (QChar c : QString::fromLatin1(letters)) {
        if (c.unicode() < 0x80)
            QTest::keyClick(area(), c.toLatin1());
        else
            QTest::sendKeyEvent(
                QTest::Click, area(), static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
    QCoreApplication::processEvents();
}

std::string hover_field()
{
    // The same field carries hovered names, the values of coloured views and the Find text, so all
    // of them are read through here.
    return status_bar_texts(main_window).at(2);
}

QPoint pixel_of(int z)
{
    // The centre is a fraction of the drawing area. It becomes a pixel there and is then mapped to
    // the window, where the tests send their mouse events.
    PortionPoint c = cell_centre(z);
    return area()->mapTo(window_widget(main_window),
        QPoint(static_cast<int>(c.x * static_cast<float>(area()->width())),
            static_cast<int>(c.y * static_cast<float>(area()->height()))));
}

PaintList recorded_view(TableView view, double keV = MU_VIEW_DEFAULT_KEV)
{
    // Draws into a context of its own that records commands, apart from the window. The list can
    // be compared with what the window recorded for the same view and energy.
    DrawingContext context;
    context.recording = true;
    draw_table(context, view, keV);
    return std::move(context.list);
}

class Views : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        start_tabula();
        QWidget* w = window_widget(main_window);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // Copied before any test can change the view: the window's own list changes with the view,
        // and Ctrl+0 must later reproduce both the commands and the pixels.
        start_list = new PaintList(*recorded_paint_list(main_window));
        start_picture = new QImage(area()->grab().toImage());
    }

    void SetUp() override
    {
        if (WINDOW_EXISTS(sheet_window))
            DESTROY_WINDOW(sheet_window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The keys answer in the active window, as they would for the user.
        window_widget(main_window)->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_widget(main_window)));
        area()->setFocus();
    }

    // Ends a run of typed letters, so the next test does not add to it. The view is put back
    // separately, by Ctrl+0 at the end of the tests that change it.
    void TearDown() override { key(Qt::Key_Escape); }

    static inline PaintList* start_list = nullptr;
    static inline QImage* start_picture = nullptr;
};

} // namespace

TEST_F(Views, CtrlDigitsChooseTheViewsInOrderAndCtrl0BringsBackTheStartExactly)
{
    // Starts at 1, leaving the plain view for the end so that Ctrl+0 has something to undo. The
    // digit keys have consecutive codes, so index 4 gives Key_4; an index above 9 would run past
    // the digits.
    for (std::size_t i = 1; i < all_table_views.size(); ++i) {
        SCOPED_TRACE(view_info(all_table_views[i]).name);
        key(static_cast<Qt::Key>(Qt::Key_0 + static_cast<int>(i)), Qt::ControlModifier);
        EXPECT_EQ(shown_view, all_table_views[i]);
        // recorded_view() uses the default energy here, so for the mu view this holds only while
        // the calculator names no other energy.
        EXPECT_EQ(*recorded_paint_list(main_window), recorded_view(all_table_views[i]));
    }
    key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(shown_view, TableView::plain);
    EXPECT_EQ(*recorded_paint_list(main_window), *start_list);
    EXPECT_EQ(area()->grab().toImage(), *start_picture);
}

TEST_F(Views, TheContextMenuOffersTheViewsTheCalculatorPicturesAndFinding)
{
    QStringList seen, titles;
    QString checked;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions())
            seen << a->text() + (a->shortcut().isEmpty() ? QString() : u'\t' + a->shortcut().toString());
        QMenu* colour_by = menu->actions().front()->menu();
        ASSERT_NE(colour_by, nullptr);
        EXPECT_EQ(colour_by->actions().size(), 10);
        for (QAction* a : colour_by->actions()) {
            if (a->isChecked())
                checked = a->text();
            titles << a->text() + u'\t' + a->shortcut().toString();
        }
        // sigma_abs, the fifth, chosen from the menu.
        colour_by->actions().at(4)->trigger();
        menu->close();
    });
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, QPoint(10, 10), window_widget(main_window)->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(window_widget(main_window), &event);
    EXPECT_EQ(seen,
        (QStringList {QStringLiteral("Colour by"),
            QStringLiteral("Material calculator\u2026\tCtrl+M"),
            QStringLiteral("Isotopes of this element\u2026"),
            QStringLiteral("Activation of this element\u2026"),
            QStringLiteral("Save picture\u2026"),
            QStringLiteral("Find element")}));
    EXPECT_EQ(checked, QStringLiteral("Plain table"));
    // The legends' titles, with the keys of the short names' order.
    ASSERT_EQ(titles.size(), 10);
    EXPECT_EQ(titles[4], QStringLiteral("Absorption cross-section at 2200 m/s (barns)\tCtrl+4"));
    EXPECT_EQ(titles[5], QStringLiteral("Mass attenuation coefficient, Cu K-alpha (cm\u00B2/g)\tCtrl+5"));
    EXPECT_EQ(titles[9],
        QStringLiteral("Mass attenuation coefficient at the calculator's X-ray energy (cm\u00B2/g)\tCtrl+9"));
    EXPECT_EQ(shown_view, TableView::sigma_abs);
    key(Qt::Key_0, Qt::ControlModifier);
}

namespace {

// A right click on element z's cell, the menu's entry that starts with
// `entry` chosen: the window titled `title` that it opens, or none.
QWidget* open_from_cell_menu(int z, const QString& entry, const QString& title)
{
    QWidget* area_widget = window_widget(main_window);
    const QPoint at = pixel_of(z);
    QTest::mouseMove(area_widget, at);
    QCoreApplication::processEvents();
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions())
            if (a->text().startsWith(entry))
                a->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, area_widget->mapToGlobal(at));
    QApplication::sendEvent(area_widget, &event);
    QWidget* opened = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == title)
                opened = w;
        return opened != nullptr;
    }));
    return opened;
}

} // namespace

// A right click on a cell offers that element's isotopes in a window of their own.
TEST_F(Views, TheContextMenuOpensTheIsotopesOfTheCellUnderThePointer)
{
    if (QWidget* isotopes = open_from_cell_menu(64, QStringLiteral("Isotopes"), QStringLiteral("Isotopes of Gd")))
        isotopes->close();
}

// ... and its neutron activation: 1 g of the natural element at the default beam.
TEST_F(Views, TheContextMenuOpensTheActivationOfTheCellUnderThePointer)
{
    QWidget* activation
        = open_from_cell_menu(27, QStringLiteral("Activation"), QStringLiteral("Neutron activation of Co"));
    if (!activation)
        return;
    // The table of the command line's defaults, 1 g of cobalt.
    const auto* table = activation->findChild<QPlainTextEdit*>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->toPlainText().startsWith(QStringLiteral("Neutron activation of Co\n  mass 1 g,")));
    EXPECT_NE(table->toPlainText().indexOf(QStringLiteral("Co-60")), -1);
    activation->close();
}

// Ctrl+9 colours the table by μ/ρ at the calculator window's first energy,
// Cu Kα1 while it names none, and the hovered value is at that energy.
TEST_F(Views, CtrlNineShowsMuAtTheCalculatorsEnergy)
{
    key(Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(shown_view, TableView::mu);
    // No calculator has named an energy yet, so the view falls back to the default.
    EXPECT_EQ(shown_energy_keV, MU_VIEW_DEFAULT_KEV);
    EXPECT_EQ(*recorded_paint_list(main_window), recorded_view(TableView::mu, MU_VIEW_DEFAULT_KEV));

    open_material_calculator();
    QWidget* calculator = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Material calculator"))
            calculator = w;
    ASSERT_NE(calculator, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calculator));
    QLineEdit* energy = nullptr;
    // The field is picked by its accessible name, so changing that name in the calculator breaks
    // this test.
    for (QLineEdit* e : calculator->findChildren<QLineEdit*>())
        if (e->accessibleName() == QLatin1String("X-ray energies"))
            energy = e;
    ASSERT_NE(energy, nullptr);
    // Two energies are typed so that the test can tell which one counts: the first, 20, must win
    // over the line named after it.
    QTest::keyClicks(energy, QStringLiteral("20, Cu-Ka1"));
    // The calculator was opened and typed into, so the main window has to be active again before
    // it gets the next shortcut.
    window_widget(main_window)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_widget(main_window)));
    area()->setFocus();
    key(Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(shown_energy_keV, 20.0);
    EXPECT_EQ(*recorded_paint_list(main_window), recorded_view(TableView::mu, 20.0));
    QTest::mouseMove(window_widget(main_window), pixel_of(82));
    QCoreApplication::processEvents();
    // The status text is code page 1252; the field reads it back as UTF-8.
    EXPECT_EQ(hover_field(), to_utf8(view_status_text(TableView::mu, 82, 20.0)));
    // rfind() with position 0 can match only at the very start, so this checks a prefix and leaves
    // any further digits and the unit open.
    EXPECT_EQ(hover_field().rfind("Plomb   mu = 86.37", 0), 0u) << hover_field();
    calculator->close();
    key(Qt::Key_0, Qt::ControlModifier);
}

TEST_F(Views, AColouredViewNamesTheHoveredValue)
{
    key(Qt::Key_4, Qt::ControlModifier); // sigma_abs
    QTest::mouseMove(window_widget(main_window), pixel_of(64));
    QCoreApplication::processEvents();
    EXPECT_EQ(hover_field(), "Gadolinium   sigma_abs = 49700 barns");
    key(Qt::Key_0, Qt::ControlModifier);
    // The pointer already stands on element 64. Going to 26 and back makes it enter the cell anew,
    // now in the plain view, where the name comes without a value.
    QTest::mouseMove(window_widget(main_window), pixel_of(26));
    QTest::mouseMove(window_widget(main_window), pixel_of(64));
    QCoreApplication::processEvents();
    EXPECT_EQ(hover_field(), "Gadolinium");
}

TEST_F(Views, TypingFindsAnElementAndNeverOpensItsSheet)
{
    // The cases cover symbols ("fe", "gd"), starts of names ("tung", "law"), names in the table's
    // own language ("fer") and in English, and an accented letter typed for a name stored without
    // one.
    struct Case {
        const char* typed;
        int z; // 0 for none
    } cases[] = {
        {"fe", 26},
        {"w", 74},
        {"tung", 74},
        {"fer", 26},
        {"gd", 64},
        {"law", 103},
        {"tungsten", 74}, // English
        {"h\xE9l", 2}, // an accent the tables do not write
        {"xq", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Ends the previous case's run; otherwise "fe" followed by "w" would be searched as "few".
        key(Qt::Key_Escape);
        type(c.typed);
        // The field holds UTF-8, so the typed Latin-1 text is converted before the comparison: é
        // is one byte in the case but two in the field.
        EXPECT_TRUE(hover_field().starts_with("Find: " + QString::fromLatin1(c.typed).toStdString())) << hover_field();
        PaintList over = overlay_paint_list(main_window);
        if (c.z) {
            // The frame must exist before front() is read, and it is the only thing the overlay
            // may hold.
            ASSERT_EQ(over.size(), 1u);
            EXPECT_EQ(std::get<FrameRect>(over.front()).x, cell_rect(c.z).x);
            EXPECT_EQ(std::get<FrameRect>(over.front()).y, cell_rect(c.z).y);
        } else {
            EXPECT_NE(hover_field().find("no element"), std::string::npos);
        }
        EXPECT_FALSE(WINDOW_EXISTS(sheet_window));
    }
}

TEST_F(Views, BackspaceEditsAndReturnOpensTheFoundSheet)
{
    key(Qt::Key_Escape);
    type("gdx");
    EXPECT_NE(hover_field().find("no element"), std::string::npos);
    // Removes just the x. The run goes on with "gd", which is searched again and finds its element
    // without retyping.
    key(Qt::Key_Backspace);
    EXPECT_NE(hover_field().find("Gadolinium (Gd)"), std::string::npos);
    key(Qt::Key_Return);
    ASSERT_TRUE(WINDOW_EXISTS(sheet_window));
    EXPECT_NE(text_of(*recorded_paint_list(sheet_window)).find("=> Gd Gadolinium"), std::string::npos);
}

TEST_F(Views, APauseOfASecondEndsTheRun)
{
    key(Qt::Key_Escape);
    type("c");
    // While the run lasts the field gives the name with its symbol, and afterwards the bare name.
    // That difference is how the wait below sees the run end.
    EXPECT_NE(hover_field().find("Carbone (C)"), std::string::npos);
    // The run ends on its own: the status field names what was found.
    EXPECT_TRUE(QTest::qWaitFor([] { return hover_field() == "Carbone"; }, 3000)) << hover_field();
    // A new run, not "co" (cobalt): "o" alone is oxygen.
    type("o");
    EXPECT_NE(hover_field().find("Oxygene (O)"), std::string::npos);
}

TEST_F(Views, TheSavedPictureIsTheViewShownAtTheAreasSize)
{
    key(Qt::Key_1, Qt::ControlModifier); // b_coh
    // The directory and both pictures are removed when this object goes out of scope, also when an
    // ASSERT leaves early.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string svg = dir.filePath(QStringLiteral("view.svg")).toStdString();
    const std::string png = dir.filePath(QStringLiteral("view.png")).toStdString();
    // One function writes both formats, and the ending of the path chooses between them.
    ASSERT_TRUE(save_picture_to(main_window, svg));
    ASSERT_TRUE(save_picture_to(main_window, png));
    QFile file(QString::fromStdString(svg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains(QByteArrayLiteral("<svg")));
    // The symbols must be stored as text elements, not as outlines, or this string would not occur
    // in the file.
    EXPECT_TRUE(text.contains(QByteArrayLiteral(">Gd</text>")));
    const QImage image(QString::fromStdString(png));
    EXPECT_EQ(image.size(), area()->size());
    // Nothing else is written, and a place that cannot be written says why.
    std::string why;
    EXPECT_FALSE(save_picture_to(main_window, "/nonexistent-directory/x.svg", &why));
    EXPECT_FALSE(why.empty());
    key(Qt::Key_0, Qt::ControlModifier);
}

TEST_F(Views, AFullDiskIsReportedAsTheFilesErrorAndNothingReachesStandardError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file size limit fails the write the way a full disk does; the signal
    // it would send is ignored so that the write returns its error instead.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without special rights.
    rlimit small = old_limit;
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    for (const char* name : {"full.png", "full.svg"}) {
        SCOPED_TRACE(name);
        std::string why;
        // The capture covers just the save, and the text is fetched before any check, so nothing
        // the checks print can mix with it.
        testing::internal::CaptureStderr();
        const bool saved = save_picture_to(main_window, dir.filePath(QString::fromLatin1(name)).toStdString(), &why);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(saved);
        // The reason must come from the file, not from the picture encoder, whose complaint would
        // hide the real cause.
        EXPECT_EQ(why.find("encoded"), std::string::npos) << why;
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(said, "");
        // Nothing half-written is left behind.
        EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(name))));
    }
    // Limit and signal handler belong to the whole process. The limit goes back first: with the
    // default handler restored and the small limit still in force, a long write would end the test
    // program.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
}

TEST(PicturePath, OnlyTheFilesOwnNameDecidesWhetherItHasAnEnding)
{
    // The dot in "my.dir" belongs to a directory and does not count, so that picture gets an
    // ending. An ending already there stays, whatever kind is asked for and in either case, and in
    // "v1.2.png" the last dot decides.
    struct Case {
        const char* path;
        PictureKind kind;
        const char* want;
    } cases[] = {
        {"/tmp/picture", PictureKind::svg, "/tmp/picture.svg"},
        {"/tmp/picture", PictureKind::png, "/tmp/picture.png"},
        {"/home/me/my.dir/picture", PictureKind::svg, "/home/me/my.dir/picture.svg"},
        {"/home/me/my.dir/picture", PictureKind::png, "/home/me/my.dir/picture.png"},
        {"/tmp/view.svg", PictureKind::png, "/tmp/view.svg"},
        {"/tmp/view.PNG", PictureKind::svg, "/tmp/view.PNG"},
        {"/tmp/v1.2.png", PictureKind::svg, "/tmp/v1.2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(picture_path(QString::fromUtf8(c.path), c.kind).toStdString(), c.want);
    }
}
