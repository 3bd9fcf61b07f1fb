// The configuration window's printer choice (imp.ini) and the colours window.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include "FileSizeLimit.h"
#include "MessageLog.h"
#include "ReadOnlyFolder.h"
#include "TestYear.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "app/frmColor.h"
#include "app/frmConfiguracion.h"
#include "app/frmPrincipal.h"
#include "reports/Printers.h"
#include "ui/Choosers.h"
#include "ui/Messages.h"

namespace {
// A file that cannot be opened, a missing one included, reads as empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes nothing when the file cannot be opened, for example where a folder has the file's name.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// The system's own words for an error, as a failed write reports them.
QString reasonFor(int code)
{
    // strerror's text in the local 8-bit encoding; the tests expect it after the fixed part of
    // each failure message, for EFBIG and EACCES.
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

// Qt Test runs init before and cleanup after each test function and each data row, so every case
// starts with the same three printers and an Ok-answering handler, and none leaves its printer
// list, colour chooser or handler to the next.
class TestConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Fixed printer names, so the combos hold the same four entries on any machine.
        SetSystemPrintersForTests(QStringList{QStringLiteral("Láser"), QStringLiteral("Tinta"), QStringLiteral("Oficina")});
        // Every message is answered Ok without a box; tests that read the messages call
        // RecordMessages after this.
        SetMessageHandler([](const MessageRecord &) { return QMessageBox::Ok; });
    }
    void cleanup()
    {
        SetSystemPrintersForTests(std::nullopt);
        SetColorChooser(nullptr);
        SetMessageHandler(nullptr);
    }

    // Rows trace how imp.ini's two lines map to the reports and PDF combos: an index inside the
    // four entries is kept, 5 is past them and becomes -1, as does a line that is not a number,
    // while an empty line gives 0 and a stored -1 stays -1; closing writes the indexes back, each
    // line ended by CR LF.
    void printersFromImpIni_data()
    {
        QTest::addColumn<QByteArray>("stored"); // a null QByteArray: no imp.ini
        QTest::addColumn<int>("reports");
        QTest::addColumn<int>("pdf");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("stored choice") << QByteArray("2\r\n0\r\n") << 2 << 0 << QByteArray("2\r\n0\r\n");
        // Without imp.ini both combos start at 0 and closing creates the file.
        QTest::newRow("no imp.ini") << QByteArray() << 0 << 0 << QByteArray("0\r\n0\r\n");
        QTest::newRow("past the list") << QByteArray("5\r\n3\r\n") << -1 << 3 << QByteArray("-1\r\n3\r\n");
        QTest::newRow("not a number, empty line") << QByteArray("x\r\n\r\n") << -1 << 0 << QByteArray("-1\r\n0\r\n");
        QTest::newRow("no choice kept") << QByteArray("-1\r\n1\r\n") << -1 << 1 << QByteArray("-1\r\n1\r\n");
    }
    void printersFromImpIni()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, reports);
        QFETCH(int, pdf);
        QFETCH(QByteArray, written);
        TestYear year;
        QVERIFY(year.ok());
        const QString imp = QDir(year.programFolder()).filePath(QStringLiteral("imp.ini"));
        // A null row writes nothing, so the folder stays as TestYear left it.
        if (!stored.isNull())
            writeFile(imp, stored);

        frmConfiguracion w;
        w.show();
        auto *combo0 = w.findChild<QComboBox *>(QStringLiteral("cmbImpresora0"));
        auto *combo1 = w.findChild<QComboBox *>(QStringLiteral("cmbImpresora1"));
        QVERIFY(combo0 && combo1);
        // The three printers, then the built-in PDF printer.
        QCOMPARE(combo0->count(), 4);
        QCOMPARE(combo1->itemText(2), QStringLiteral("Oficina"));
        QCOMPARE(combo1->itemText(3), BuiltInPdfPrinterName());
        QCOMPARE(combo0->currentIndex(), reports);
        QCOMPARE(combo1->currentIndex(), pdf);
        w.close();
        // The window writes imp.ini on close, the reports choice first and the PDF choice second.
        QCOMPARE(readFile(imp), written);
    }

    void backFromAListKeepsTheChoice()
    {
        TestYear year;
        QVERIFY(year.ok());
        frmConfiguracion w;
        w.show();
        auto *combo0 = w.findChild<QComboBox *>(QStringLiteral("cmbImpresora0"));
        // Index 3 is the PDF printer, the last of the four entries.
        combo0->setCurrentIndex(3);

        // Each list opens over the window; coming back fills nothing again.
        QStringList opened;
        for (const char *button :
             {"cmdNiveles", "cmdCursos", "cmdGrupos", "cmdEvaluaciones", "cmdMaterias", "cmdTareasTipos"}) {
            // click() runs the list's modal loop and returns only once it closes; this zero timer,
            // queued just before, fires inside that loop, records the active modal widget's name
            // (an empty name if none is up) and closes it.
            QTimer::singleShot(0, [&opened] {
                QWidget *list = QApplication::activeModalWidget();
                opened << (list ? list->objectName() : QString());
                if (list)
                    list->close();
            });
            w.findChild<QAbstractButton *>(QLatin1String(button))->click();
        }
        // Names in button order: each button opened its own list.
        QCOMPARE(opened, (QStringList{"frmNiveles", "frmCursos", "frmGrupos", "frmEvaluaciones", "frmMaterias",
                                      "frmTareasTipos"}));
        QCOMPARE(combo0->count(), 4);
        QCOMPARE(combo0->currentIndex(), 3);
        QVERIFY(w.tag.isEmpty());
        w.close();
        // 3 is the entry chosen above; the PDF line holds 0.
        QCOMPARE(readFile(QDir(year.programFolder()).filePath(QStringLiteral("imp.ini"))), QByteArray("3\r\n0\r\n"));
    }

    // Each control names either a menu item or a button of the main window, and window is the
    // object name of the modal window it must open.
    void openedFromTheMainWindow_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        QTest::newRow("task types item") << "mnuArquivosTipTar" << "frmTareasTipos";
        QTest::newRow("configuration button") << "cmdConfiguracion" << "frmConfiguracion";
        QTest::newRow("configuration item") << "mnuArquivosConfig" << "frmConfiguracion";
        QTest::newRow("colours button") << "cmdCores" << "frmColor";
        QTest::newRow("colours item") << "mnuUtiColor" << "frmColor";
    }
    void openedFromTheMainWindow()
    {
        QFETCH(QString, control);
        QFETCH(QString, window);
        TestYear year;
        QVERIFY(year.ok());
        frmPrincipal main;
        QString opened;
        // Fires inside the modal loop that trigger() or click() runs, and closes that window so
        // the call returns.
        QTimer::singleShot(0, [&opened] {
            QWidget *w = QApplication::activeModalWidget();
            opened = w ? w->objectName() : QString();
            if (w)
                w->close();
        });
        // Menu items are QActions and buttons are not, so the name is tried as an item first.
        if (auto *item = main.findChild<QAction *>(control)) {
            QVERIFY(item->isEnabled());
            item->trigger();
        } else {
            auto *button = main.findChild<QAbstractButton *>(control);
            QVERIFY(button && button->isEnabled());
            button->click();
        }
        QCOMPARE(opened, window);
    }

    void colours_data()
    {
        QTest::addColumn<QString>("ending"); // the button that ends the window
        QTest::newRow("accept") << "cmdAceptar";
        QTest::newRow("cancel") << "cmdCancelar";
        // Esc is no button: the test sends the Escape key to the window instead.
        QTest::newRow("escape") << "Esc";
    }
    void colours()
    {
        QFETCH(QString, ending);
        TestYear year;
        QVERIFY(year.ok());
        // Starting colours: gColor " 255" is offered to the first button as red, and an empty
        // gColor2 is offered to the second as black.
        gColor = QStringLiteral(" 255");
        gColor2.clear();
        QList<QColor> offered;
        QList<QColor> answers{QColor(0, 0, 0), QColor(0, 0, 255)};
        // Records each colour the chooser opens with and answers from the list in order, black
        // then blue.
        SetColorChooser([&](const QColor &initial) -> std::optional<QColor> {
            offered << initial;
            return answers.takeFirst();
        });

        frmColor w;
        w.show();
        // Black is not taken: the first button keeps red; the second takes blue.
        w.findChild<QAbstractButton *>(QStringLiteral("cmdColor1"))->click();
        w.findChild<QAbstractButton *>(QStringLiteral("cmdColor2"))->click();
        QCOMPARE(offered, (QList<QColor>{QColor(255, 0, 0), QColor(0, 0, 0)}));

        const QString folder = year.programFolder();
        // The files as they were before the window ends, so cancel and Esc can be shown to leave
        // them byte for byte.
        const QByteArray before1 = readFile(QDir(folder).filePath(QStringLiteral("color.ini")));
        const QByteArray before2 = readFile(QDir(folder).filePath(QStringLiteral("color2.ini")));
        if (ending == QLatin1String("Esc"))
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            w.findChild<QAbstractButton *>(ending)->click();
        QVERIFY(!w.isVisible());
        if (ending != QLatin1String("cmdAceptar")) {
            QCOMPARE(gColor, QStringLiteral(" 255"));
            QVERIFY(gColor2.isEmpty());
            QCOMPARE(readFile(QDir(folder).filePath(QStringLiteral("color.ini"))), before1);
            QCOMPARE(readFile(QDir(folder).filePath(QStringLiteral("color2.ini"))), before2);
            return;
        }
        // Accept keeps red, since black was refused, and stores blue as 16711680; in memory gColor
        // loses its leading space, while each file line starts with one and ends with CR LF.
        QCOMPARE(gColor, QStringLiteral("255"));
        QCOMPARE(gColor2, QStringLiteral("16711680"));
        QCOMPARE(readFile(QDir(folder).filePath(QStringLiteral("color.ini"))), QByteArray(" 255\r\n"));
        QCOMPARE(readFile(QDir(folder).filePath(QStringLiteral("color2.ini"))), QByteArray(" 16711680\r\n"));
    }

    // A settings file that cannot be written (a folder stands in its place)
    // is reported; of the two colour files, neither changes.
    void unwritableSettingsAreReported()
    {
        TestYear year;
        QVERIFY(year.ok());
        const QString folder = year.programFolder();
        QStringList messages;
        RecordMessages(messages);
        // imp.ini becomes a folder with x inside it, so no file of that name can be written there.
        QVERIFY(QDir(folder).mkpath(QStringLiteral("imp.ini/x")));
        {
            frmConfiguracion w;
            w.show();
            w.close();
        }
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.at(0).startsWith(QStringLiteral("No se puede escribir el archivo imp.ini: ")), qPrintable(messages.at(0)));

        messages.clear();
        gColor = QStringLiteral(" 255");
        gColor2.clear();
        // color.ini is set to " 255" and color2.ini turned into a folder before the window opens.
        writeFile(QDir(folder).filePath(QStringLiteral("color.ini")), " 255\r\n");
        QFile::remove(QDir(folder).filePath(QStringLiteral("color2.ini")));
        QVERIFY(QDir(folder).mkpath(QStringLiteral("color2.ini/x")));
        QList<QColor> answers{QColor(0, 255, 0)};
        // The first button gets green, the only answer.
        SetColorChooser([&](const QColor &) -> std::optional<QColor> { return answers.takeFirst(); });
        frmColor w;
        w.show();
        w.findChild<QAbstractButton *>(QStringLiteral("cmdColor1"))->click();
        w.findChild<QAbstractButton *>(QStringLiteral("cmdAceptar"))->click();
        // Accept reports color2.ini once, and neither color.ini nor gColor takes the green.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.at(0).startsWith(QStringLiteral("No se puede escribir el archivo color2.ini: ")), qPrintable(messages.at(0)));
        QCOMPARE(readFile(QDir(folder).filePath(QStringLiteral("color.ini"))), QByteArray(" 255\r\n"));
        QCOMPARE(gColor, QStringLiteral(" 255"));
    }

    // A settings file that cannot be written in full (the disk fills up on
    // the way) keeps what it held, nothing of the attempt is left beside it,
    // and the caller hears of the failure.
    void settingsFileOnAFullDiskKeepsTheOldOne_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("room"); // bytes a file may grow to
        // Each row needs more than its room: "2027-28" plus CR LF is 9 bytes against 0 or 4, and
        // "2\r\n1\r\n" is 6 bytes of which only the first line fits in 3.
        QTest::newRow("ano.ini, no room") << "ano.ini" << QStringList{"2027-28"} << 0;
        QTest::newRow("ano.ini, part fits") << "ano.ini" << QStringList{"2027-28"} << 4;
        QTest::newRow("imp.ini, one line fits") << "imp.ini" << QStringList{"2", "1"} << 3;
        QTest::newRow("color.ini") << "color.ini" << QStringList{ColorFileLine(65280)} << 5;
    }
    void settingsFileOnAFullDiskKeepsTheOldOne()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QFETCH(int, room);
        TestYear year;
        QVERIFY(year.ok());
        const QDir folder(year.programFolder());
        const QByteArray old("antes\r\n");
        writeFile(folder.filePath(file), old);
        // Every entry of the folder, hidden ones too, so a temporary file left behind by the
        // failed write would show up.
        const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        bool written = true;
        {
            // The limit is set for this block only; the write further down runs without it.
            FileSizeLimit full(room);
            QVERIFY(full.ok());
            written = WriteSettingsFile(file, lines);
        }
        QVERIFY(!written);
        // The old "antes" line survives byte for byte.
        QCOMPARE(readFile(folder.filePath(file)), old);
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);

        // Without the limit the same write succeeds: the lines joined by CR LF with a final CR LF,
        // in UTF-8, e.g. "2\r\n1\r\n" for imp.ini.
        QVERIFY(WriteSettingsFile(file, lines));
        QCOMPARE(readFile(folder.filePath(file)), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }

    // The two colour files change together or not at all, also when the
    // second one runs out of disk after the first was written.
    void coloursOnAFullDiskChangeNeither()
    {
        TestYear year;
        QVERIFY(year.ok());
        const QDir folder(year.programFolder());
        writeFile(folder.filePath(QStringLiteral("color.ini")), " 1\r\n");
        writeFile(folder.filePath(QStringLiteral("color2.ini")), " 2\r\n");
        bool written = true;
        SettingsFailure failure;
        {
            // Room for the first file (" 255") but not the second (" 16711680").
            FileSizeLimit full(8);
            QVERIFY(full.ok());
            written = WriteSettingsFiles({{QStringLiteral("color.ini"), {ColorFileLine(255)}},
                                          {QStringLiteral("color2.ini"), {ColorFileLine(16711680)}}},
                                         &failure);
        }
        QVERIFY(!written);
        // failure names the file that failed, gives the system's reason and lists no changed file.
        QCOMPARE(failure.file, QStringLiteral("color2.ini"));
        QCOMPARE(failure.why, reasonFor(EFBIG));
        QVERIFY(failure.changed.isEmpty());
        // " 255\r\n" is 6 bytes and fits the 8, " 16711680\r\n" is 11 and does not; both files
        // still hold their old lines.
        QCOMPARE(readFile(folder.filePath(QStringLiteral("color.ini"))), QByteArray(" 1\r\n"));
        QCOMPARE(readFile(folder.filePath(QStringLiteral("color2.ini"))), QByteArray(" 2\r\n"));
    }

    // When color2.ini fails and color.ini cannot get its old, longer content
    // back either, the colours window says that color.ini has changed, and
    // the colour in memory follows the file.
    void coloursWindowSaysWhichFileChanged()
    {
        TestYear year;
        QVERIFY(year.ok());
        const QDir folder(year.programFolder());
        // The old color.ini line " 16777215\r\n" is 11 bytes, so once the new " 255" is in, the
        // old line cannot be written back under the 8-byte limit.
        writeFile(folder.filePath(QStringLiteral("color.ini")), " 16777215\r\n");
        writeFile(folder.filePath(QStringLiteral("color2.ini")), " 2\r\n");
        gColor = QStringLiteral(" 255");
        gColor2 = QStringLiteral(" 16711680");
        QStringList messages;
        RecordMessages(messages);
        frmColor w;
        w.show();
        {
            // Room for " 255" but neither for " 16711680" nor for " 16777215".
            FileSizeLimit full(8);
            QVERIFY(full.ok());
            w.findChild<QAbstractButton *>(QStringLiteral("cmdAceptar"))->click();
        }
        // One message: the failed file with its reason, then that color.ini kept the new value.
        QCOMPARE(messages, QStringList{QStringLiteral("No se puede escribir el archivo color2.ini: %1. "
                                                      "El archivo color.ini ha quedado con el nuevo valor.")
                                           .arg(reasonFor(EFBIG))});
        QCOMPARE(readFile(folder.filePath(QStringLiteral("color.ini"))), QByteArray(" 255\r\n"));
        QCOMPARE(readFile(folder.filePath(QStringLiteral("color2.ini"))), QByteArray(" 2\r\n"));
        // gColor follows color.ini and loses its leading space; gColor2 keeps its old value, as
        // color2.ini does.
        QCOMPARE(gColor, QStringLiteral("255"));
        QCOMPARE(gColor2, QStringLiteral(" 16711680"));
        // A failed accept leaves the window open.
        QVERIFY(w.isVisible());
    }

    // A settings file the windows cannot write is reported with the
    // system's reason: a full disk (a write past the size limit), or a
    // program folder where files cannot be created.
    void settingsWriteFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("readOnly"); // else a full disk
        QTest::addColumn<QString>("message"); // what comes before the reason
        // The message names color.ini for the colours window and imp.ini for the configuration
        // window.
        const QString colours = QStringLiteral("No se puede escribir el archivo color.ini: ");
        const QString printers = QStringLiteral("No se puede escribir el archivo imp.ini: ");
        QTest::newRow("colours, full disk") << "frmColor" << false << colours;
        QTest::newRow("colours, read-only folder") << "frmColor" << true << colours;
        QTest::newRow("printers, full disk") << "frmConfiguracion" << false << printers;
        QTest::newRow("printers, read-only folder") << "frmConfiguracion" << true << printers;
    }
    void settingsWriteFailureSaysWhy()
    {
        QFETCH(QString, window);
        QFETCH(bool, readOnly);
        QFETCH(QString, message);
        TestYear year;
        QVERIFY(year.ok());
        const QDir folder(year.programFolder());
        writeFile(folder.filePath(QStringLiteral("color.ini")), " 1\r\n");
        writeFile(folder.filePath(QStringLiteral("color2.ini")), " 2\r\n");
        writeFile(folder.filePath(QStringLiteral("imp.ini")), "1\r\n1\r\n");
        gColor = QStringLiteral(" 255");
        gColor2 = QStringLiteral(" 16711680");
        QStringList messages;
        RecordMessages(messages);
        // Each window is built, driven and destroyed inside run, so all its writes happen while
        // the lock or the limit holds.
        const auto run = [&] {
            if (window == QLatin1String("frmColor")) {
                frmColor w;
                w.show();
                w.findChild<QAbstractButton *>(QStringLiteral("cmdAceptar"))->click();
            } else {
                frmConfiguracion w;
                w.show();
                // Index 2 against the stored 1, so a written imp.ini would differ from the old
                // one.
                w.findChild<QComboBox *>(QStringLiteral("cmbImpresora0"))->setCurrentIndex(2);
                w.close();
            }
        };
        if (readOnly) {
            ReadOnlyFolder locked(folder.path());
            // The row is skipped when the folder cannot be made unwritable for this process.
            if (!locked.ok())
                QSKIP("this process may write to a read-only folder");
            run();
        } else {
            // A part of each file fits: the write stops half-way.
            FileSizeLimit full(3);
            QVERIFY(full.ok());
            run();
        }
        QCOMPARE(messages.size(), 1);
        // Exactly the fixed part and the reason, EACCES for the locked folder and EFBIG for the
        // limit, with nothing after.
        QCOMPARE(messages.at(0), message + reasonFor(readOnly ? EACCES : EFBIG));
        // Whatever the failure, all three files keep their old contents.
        QCOMPARE(readFile(folder.filePath(QStringLiteral("color.ini"))), QByteArray(" 1\r\n"));
        QCOMPARE(readFile(folder.filePath(QStringLiteral("color2.ini"))), QByteArray(" 2\r\n"));
        QCOMPARE(readFile(folder.filePath(QStringLiteral("imp.ini"))), QByteArray("1\r\n1\r\n"));
    }
};

// QTEST_MAIN makes the QApplication the windows need and runs every private slot in order, each
// _data slot feeding the rows of its namesake.
QTEST_MAIN(TestConfig)
#include "tst_config.moc"
