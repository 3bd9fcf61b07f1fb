// The main window: caption, buttons and menus, the exit question, opening a
// window modally, the background picture's place.
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

#include "TestYear.h"
#include "base/Globals.h"
#include "app/Main.h"
#include "base/Settings.h"
#include "data/Connection.h"
#include "app/frmAcercaDe.h"
#include "app/frmPrincipal.h"
#include "ui/Form.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

// Stands in for the system's handler of https links: QDesktopServices calls the slot named open
// with each URL, which the catcher keeps in urls instead of opening it.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    // A public slot, since the desktop services invoke it by name.
    void open(const QUrl &url) { urls << url; }
};

// Any test that calls answerWith records every message; cleanup takes the handler away after each
// test, so the next one starts with real boxes.
class TestPrincipal : public QObject
{
    Q_OBJECT

    QList<MessageRecord> m_messages;
    QMessageBox::StandardButton m_answer = QMessageBox::No;

    // Each call clears the recorded messages and installs a fresh handler; the lambda reads
    // m_answer when a message comes, so it answers with the latest setting.
    void answerWith(QMessageBox::StandardButton answer)
    {
        m_answer = answer;
        m_messages.clear();
        SetMessageHandler([this](const MessageRecord &m) {
            m_messages << m;
            return m_answer;
        });
    }

private Q_SLOTS:
    void cleanup() { SetMessageHandler(nullptr); }

    void startUp_data()
    {
        QTest::addColumn<QString>("year"); // ano.ini; "-" for no ruta.ini and no ano.ini
        QTest::addColumn<bool>("opens");
        // 2030-31 has ano.ini but no database, so StartUp must fail without creating one.
        QTest::newRow("the current year") << "2026-27" << true;
        QTest::newRow("a year without a database") << "2030-31" << false;
        QTest::newRow("no ruta.ini nor ano.ini") << "-" << false;
    }
    void startUp()
    {
        QFETCH(QString, year);
        QFETCH(bool, opens);
        TestYear test;
        QVERIFY(test.ok());
        // Closed first, so whether the connection is open at the end comes from StartUp alone.
        CerrarConexion();
        const QDir program(test.programFolder());
        // The spaces of " 255 " are kept: gColor holds it exactly as written.
        QVERIFY(WriteSettingsFile(QStringLiteral("color.ini"), {QStringLiteral(" 255 ")}));
        QFile::remove(program.filePath(QStringLiteral("color2.ini")));
        if (year == QLatin1String("-")) {
            QFile::remove(program.filePath(QStringLiteral("ruta.ini")));
            QFile::remove(program.filePath(QStringLiteral("ano.ini")));
        } else {
            QVERIFY(WriteSettingsFile(QStringLiteral("ano.ini"), {year}));
        }
        // The program folder's files before StartUp, to show that a failed start adds none.
        const QStringList before = program.entryList(QDir::Files);
        // The error box, if any, is answered with Ok.
        answerWith(QMessageBox::Ok);

        QCOMPARE(StartUp(), opens);
        // The colours are read before the connection, whatever happens to it.
        QCOMPARE(gColor, QStringLiteral(" 255 "));
        QVERIFY(gColor2.isEmpty());
        // The connection is open exactly when StartUp said it opened.
        QCOMPARE(gCn().isOpen(), opens);
        if (opens) {
            // A good start shows no message.
            QVERIFY(m_messages.isEmpty());
            return;
        }
        // One critical message naming the database's path; nothing created.
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].icon, QMessageBox::Critical);
        // The path appears with native separators.
        QVERIFY2(m_messages[0].text.contains(QDir::toNativeSeparators(gRutaBD)), qPrintable(m_messages[0].text));
        QVERIFY(!QFileInfo::exists(gRutaBD));
        QCOMPARE(program.entryList(QDir::Files), before);
        // Nor is a folder for the year made in the data folder.
        QVERIFY(!QDir(QDir(test.dataFolder()).filePath(year)).exists());
    }

    void buttonsAndMenus()
    {
        // With a year named "Curso 2026-27" the title shows "Curso" twice, since it adds its own
        // before the year's name.
        TestYear year(QStringLiteral("Curso 2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        frmPrincipal w;
        QCOMPARE(w.windowTitle(), QStringLiteral("GESTIÓN DE ALUMNOS ## Curso Curso 2026-27"));

        // Thirteen buttons with their captions and pictures, all at the same
        // size; which of them open a window is checked further down.
        const QList<std::pair<const char *, const char *>> buttons = {
            {"cmdAlumnos", "&ALUMNOS"},        {"cmdTareas", "&TAREAS"},
            {"cmdIncidencias", "&INCIDENCIAS"}, {"cmdAnos", "CUR&SOS"},
            {"cmdCopiaSeg", "CO&PIA"},          {"cmdConfiguracion", "CON&FIGURACIÓN"},
            {"cmdDiario", "&DIARIO DE CLASE"},  {"cmdTitoria", "T&UTORIAS"},
            {"cmdCores", "C&OLORES"},           {"cmdHorario", "&HORARIO"},
            {"cmdRecibirDatos", "&RECIBIR DATOS"}, {"cmdGraficos", "&ESTADÍSTICAS"},
            {"cmdMirtelo", "&MIRTELO"}};
        // No PictureButton beyond the thirteen listed.
        QCOMPARE(w.findChildren<PictureButton *>().size(), buttons.size());
        for (const auto &[name, caption] : buttons) {
            auto *b = w.findChild<PictureButton *>(QString::fromUtf8(name));
            QVERIFY2(b, name);
            QCOMPARE(b->text(), QString::fromUtf8(caption));
            QVERIFY2(!b->icon().isNull(), name);
            QCOMPARE(b->size(), QSize(Twips(1800), Twips(1800)));
        }
        QVERIFY(w.cmdMirtelo->isEnabled());
        QVERIFY(w.cmdTareas->isEnabled());
        QVERIFY(w.cmdHorario->isEnabled());
        QVERIFY(w.cmdDiario->isEnabled());

        // The menu bar, in order.
        const QStringList expected = {
            "&MAESTROS", "mnuArquivosAlu", "mnuArquivosNiv", "mnuArquivosCur", "mnuAquivosGru", "mnuArquivosEval",
            "mnuArquivosTipTar", "mnuAquivosMat", "mnuArquivosConfig", "&TRABAJOS", "mnuTraballosTar",
            "mnuTraballosInc", "mnuTraballosComunicaRecibir", "&UTILIDADES", "mnuUtiCopias", "mnuUtiAno",
            "mnuUtiColor", "&SALIR", "mnuSairAcercaDe", "mnuSairSair"};
        // Each top-level menu's text followed by its items' object names, in order, so one
        // comparison checks both order and membership.
        QStringList seen;
        for (QAction *top : w.menuBar()->actions()) {
            seen << top->text();
            for (QAction *a : top->menu()->actions())
                seen << a->objectName();
        }
        QCOMPARE(seen, expected);
        QCOMPARE(w.findChild<QAction *>("mnuUtiAno")->text(), QStringLiteral("&3. Gestión de Años"));
        QCOMPARE(w.findChild<QAction *>("mnuSairAcercaDe")->text(), QStringLiteral("&1. Acerca de ..."));

        // The four items without an action: shown, enabled, and triggering
        // them opens nothing and asks nothing.
        answerWith(QMessageBox::No);
        for (const char *name : {"mnuArquivosAlu", "mnuTraballosTar", "mnuTraballosInc", "mnuTraballosComunicaRecibir"}) {
            QAction *a = w.findChild<QAction *>(name);
            QVERIFY2(a && a->isEnabled() && a->isVisible(), name);
            a->trigger();
            QVERIFY(!QApplication::activeModalWidget());
        }
        QVERIFY(m_messages.isEmpty());
    }

    void sharedLetterButtonsLeaveAltToTheMenus()
    {
        TestYear year;
        frmPrincipal w;
        // M, T, U and S open the menus; the buttons with those letters carry
        // no shortcut, while the other buttons keep theirs.
        for (PictureButton *b : {w.cmdMirtelo, w.cmdTareas, w.cmdTitoria, w.cmdAnos})
            QVERIFY2(b->shortcut().isEmpty(), qPrintable(b->objectName()));
        // "&ALUMNOS" gives Alt+A and "CO&PIA" gives Alt+P.
        QCOMPARE(w.cmdAlumnos->shortcut(), QKeySequence(Qt::ALT | Qt::Key_A));
        QCOMPARE(w.cmdCopiaSeg->shortcut(), QKeySequence(Qt::ALT | Qt::Key_P));

        w.show();
        // The window is made active so the key clicks below reach it.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *salir = w.menuBar()->findChild<QMenu *>("mnuSair");
        QVERIFY(salir);
        // Alt+S must open the SALIR menu, not press "CUR&SOS".
        QTest::keyClick(&w, Qt::Key_S, Qt::AltModifier);
        // The menu opens through the event loop, so the check polls.
        QTRY_VERIFY(salir->isVisible());
        // Closed so it does not take the keys sent next.
        salir->close();

        // Those buttons are pressed by Space (and Enter) when they have the focus.
        for (int key : {int(Qt::Key_Space), int(Qt::Key_Return)}) {
            QString opened;
            // Queued for each key; it runs inside the dialog's modal loop, records the dialog's
            // name and ends it with done(0) so the key press returns.
            QTimer::singleShot(0, &w, [&] {
                if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                    opened = d->objectName();
                    d->done(0);
                }
            });
            w.cmdMirtelo->setFocus();
            QTest::keyClick(w.cmdMirtelo, Qt::Key(key));
            QTRY_COMPARE(opened, QStringLiteral("frmAcercaDe"));
        }
    }

    void exitQuestion_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("Close command") << false;
        QTest::newRow("menu item") << true;
    }
    void exitQuestion()
    {
        QFETCH(bool, fromMenu);
        TestYear year;
        frmPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        answerWith(QMessageBox::No);
        // close() returns false when the window refuses the Close command.
        if (fromMenu)
            w.mnuSairSair->trigger();
        else
            QVERIFY(!w.close());
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].kind, MsgKind::Question);
        QCOMPARE(m_messages[0].icon, QMessageBox::Information);
        QCOMPARE(m_messages[0].title, QStringLiteral("Atención!!"));
        QCOMPARE(m_messages[0].text, QStringLiteral("¿Confirma que desea Salir?"));
        // Answered No: the window stays and the connection stays open.
        QVERIFY(w.isVisible());
        QVERIFY(gCn().isOpen());

        answerWith(QMessageBox::Yes);
        if (fromMenu)
            w.mnuSairSair->trigger();
        else
            QVERIFY(w.close());
        // answerWith cleared the list, so this is the one question asked before the Yes.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(!w.isVisible());
        // A confirmed exit closes the connection.
        QVERIFY(!gCn().isOpen());
    }

    void opensModallyWithHourglass()
    {
        TestYear year;
        frmPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QString modalName;
        bool modal = false;
        // Starts as the arrow, so the check below fails if the timer never ran with a window up.
        Qt::CursorShape during = Qt::ArrowCursor;
        QTimer::singleShot(0, [&] {
            QWidget *m = QApplication::activeModalWidget();
            if (m) {
                modalName = m->objectName();
                modal = m->isModal();
                // Read while the modal window is up: the main window shows the hourglass then.
                during = w.cursor().shape();
                m->close();
            }
        });
        // Returns only when the modal window closes.
        w.cmdMirtelo->click();
        QCOMPARE(modalName, QStringLiteral("frmAcercaDe"));
        QVERIFY(modal);
        QCOMPARE(during, Qt::WaitCursor);
        // The arrow is back once the window has closed.
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);

        // The menu item does what the button does.
        modalName.clear();
        QTimer::singleShot(0, [&] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                modalName = m->objectName();
                m->close();
            }
        });
        w.mnuSairAcercaDe->trigger();
        QCOMPARE(modalName, QStringLiteral("frmAcercaDe"));
    }

    void everyWorkingButtonOpensItsWindow()
    {
        // Each button and menu item opens its own window, modally, and only it.
        TestYear year;
        // Any message a window shows on opening is answered Ok.
        answerWith(QMessageBox::Ok);
        frmPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QList<std::pair<QString, QString>> targets = {
            {"cmdAlumnos", "frmAlumnos"},
            {"cmdTareas", "frmTareas"},
            {"cmdIncidencias", "frmIncidencias"},
            {"cmdAnos", "frmAno"},
            {"cmdCopiaSeg", "frmCopiaPen"},
            {"cmdConfiguracion", "frmConfiguracion"},
            {"cmdDiario", "frmDiarioClase"},
            {"cmdTitoria", "frmTutorias"},
            {"cmdCores", "frmColor"},
            {"cmdHorario", "frmHorarios"},
            {"cmdRecibirDatos", "frmComunicacionRecibir"},
            {"cmdGraficos", "frmEstatisticas"},
            {"cmdMirtelo", "frmAcercaDe"},
            {"mnuArquivosNiv", "frmNiveles"},
            {"mnuArquivosCur", "frmCursos"},
            {"mnuAquivosGru", "frmGrupos"},
            {"mnuArquivosEval", "frmEvaluaciones"},
            {"mnuArquivosTipTar", "frmTareasTipos"},
            {"mnuAquivosMat", "frmMaterias"},
            {"mnuArquivosConfig", "frmConfiguracion"},
            {"mnuUtiCopias", "frmCopiaPen"},
            {"mnuUtiAno", "frmAno"},
            {"mnuUtiColor", "frmColor"},
            {"mnuSairAcercaDe", "frmAcercaDe"}};
        for (const auto &[control, window] : targets) {
            // The name is looked up both as a button and as a menu item; at least one must exist.
            auto *button = w.findChild<QAbstractButton *>(control);
            auto *item = w.findChild<QAction *>(control);
            QVERIFY2(button || item, qPrintable(control));
            // Every button and item of the list works.
            QVERIFY2(button ? button->isEnabled() : item->isEnabled(), qPrintable(control));
            // Buttons count as visible when visible within the main window; items use the action's
            // own flag.
            QVERIFY2(button ? button->isVisibleTo(&w) : item->isVisible(), qPrintable(control));
            QStringList opened;
            QTimer closer;
            // A repeating zero timer, not a single shot: it keeps closing every modal dialog that
            // comes up and records each, so a control that opened a second window after the first
            // would leave two names and fail.
            connect(&closer, &QTimer::timeout, &w, [&] {
                if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                    opened << d->objectName();
                    d->done(0);
                }
            });
            // Started just before the click, whose modal loop runs the timer; stopped once the
            // click has returned.
            closer.start(0);
            if (button)
                button->click();
            else
                item->trigger();
            closer.stop();
            QCOMPARE(opened, QStringList{window});
            // Each opening leaves the arrow cursor behind.
            QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        }
    }

    void aboutBox()
    {
        TestYear year;
        frmAcercaDe about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QVERIFY(!about.Image1->pixmap().isNull());
        // The box is exactly as wide as its picture, and the picture's label spans it.
        QCOMPARE(about.width(), about.Image1->pixmap().width());
        QCOMPARE(about.Image1->width(), about.width());
        QCOMPARE(about.minimumSize(), about.maximumSize()); // a fixed box
        const QStringList texts = [&] {
            QStringList t;
            // Texts of every label in the box, to look for the caption among them.
            for (QLabel *l : about.findChildren<QLabel *>())
                t << l->text();
            return t;
        }();
        QVERIFY(texts.contains(QStringLiteral("Xestión de alumnos")));

        // A click on the picture opens the project's page through the desktop
        // services and leaves the box open.
        UrlCatcher catcher;
        // From here to unsetUrlHandler every https link goes to the catcher instead of a browser;
        // it is unset at once so no later test is affected.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QTest::mouseClick(about.Image1, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // Exactly one URL, the project's page, over https.
        QCOMPARE(catcher.urls, QList<QUrl>{frmAcercaDe::projectPage()});
        QCOMPARE(frmAcercaDe::projectPage().scheme(), QStringLiteral("https"));
        QVERIFY(about.isVisible());
        // It has no button; its own Close command ends it.
        QVERIFY(about.findChildren<QAbstractButton *>().isEmpty());
        // close() returns true: the box accepts its own Close command.
        QVERIFY(about.close());
    }

    void backgroundKeepsItsDistanceFromTheBottom()
    {
        TestYear year;
        frmPrincipal w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget *client = w.centralWidget();
        // Space from the bottom of the picture to the bottom of the window's client area.
        auto gapBelow = [&] { return client->height() - (w.imgFondo->y() + w.imgFondo->height()); };
        QVERIFY(w.imgFondo->height() > 1);
        QCOMPARE(gapBelow(), Twips(1000));
        w.resize(w.width(), 120); // shorter than the picture: it goes above the top
        // The picture moves once the resize is handled, so the checks poll.
        QTRY_COMPARE(gapBelow(), Twips(1000));
        QVERIFY(w.imgFondo->y() < 0);
        w.resize(w.width(), 700);
        QTRY_COMPARE(gapBelow(), Twips(1000));
        // Only the vertical place changes; x stays at Twips(240).
        QCOMPARE(w.imgFondo->x(), Twips(240));
    }
};

// QTEST_MAIN makes the QApplication and runs each private slot, with its _data rows, in order.
QTEST_MAIN(TestPrincipal)
#include "tst_principal.moc"
