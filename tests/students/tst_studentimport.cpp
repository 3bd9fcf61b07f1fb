// Importing students from a text file: the fields of a line, the lines that
// are refused, encodings and line ends, a second import, and the window's
// chained lists and checks.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QtTest>

#include "MessageLog.h"
#include "TestYear.h"
#include "data/Database.h"
#include "students/StudentImport.h"
#include "students/frmComunicacionRecibir.h"
#include "ui/Choosers.h"
#include "ui/Messages.h"

class TestStudentImport : public QObject
{
    Q_OBJECT

    QStringList messages;

    // Writes the bytes as they are, with no conversion, to a file whose name has a blank and a
    // '#'. It returns an empty path when the file cannot be opened, and callers check for that
    // with isEmpty.
    static QString writeFile(const TestYear &y, const QByteArray &bytes)
    {
        const QString path = y.root() + "/clase 1#A.alu";
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(bytes);
        return path;
    }

    // Two levels, three courses and four groups. Courses 1º and 2º are under ESO and 1º is under
    // BAC. Groups A and B are under course 1, A (group 3) is under course 2, and C is under course
    // 3, so the chain ESO -> 2º -> A reaches group 3.
    static void seedGroups(const TestYear &y)
    {
        y.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO'), (2, 'BAC')");
        y.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 1), (2, '2º', 1), (3, '1º', 2)");
        y.exec("INSERT INTO tblGrupos (Id, Des, IdCurso) VALUES (1, 'A', 1), (2, 'B', 1), (3, 'A', 2), (4, 'C', 3)");
    }

private Q_SLOTS:
    // Runs after each test function. The chooser and handler lambdas capture locals of the test
    // that set them, so they must not outlive it.
    void cleanup()
    {
        SetMessageHandler(nullptr);
        SetFileChooser(nullptr);
    }

    // Each row is a file with a single line. The key must lie in 1..2147483647: 2147483648 goes
    // one past the largest int and is refused, and so is " 7", so blanks are not trimmed from the
    // key. The 101 'a' and 81 'b' lines are one character over the 100 and 80 limits.
    void oneLine_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("id");       // 0: the line is refused
        QTest::addColumn<QVariant>("ape"); // null QVariant: not set
        QTest::addColumn<QVariant>("nom");
        QTest::addColumn<QString>("reason");
        const QVariant none;
        QTest::newRow("text after the third # ignored")
            << QByteArray("27#Gil Pérez#Ana#extra") << 27 << QVariant("Gil Pérez") << QVariant("Ana") << "";
        QTest::newRow("name without its #") << QByteArray("28#López#Xoán") << 28 << QVariant("López") << none << "";
        QTest::newRow("surnames without their #") << QByteArray("29#Castro") << 29 << none << none << "";
        QTest::newRow("empty fields are not set") << QByteArray("31###") << 31 << none << none << "";
        QTest::newRow("blanks kept") << QByteArray("32# Roca # Sol #") << 32 << QVariant(" Roca ") << QVariant(" Sol ") << "";
        // 0xE9 alone is not valid UTF-8, so reading "Pérez" here requires falling back to
        // windows-1252. The trailing CR LF must not end up in a field.
        QTest::newRow("windows-1252 é") << QByteArray("30#P\xe9rez#Eva#\r\n") << 30 << QVariant("Pérez") << QVariant("Eva") << "";
        QTest::newRow("UTF-8 with a byte order mark")
            << QByteArray("\xEF\xBB\xBF" "33#Gómez#Eva#") << 33 << QVariant("Gómez") << QVariant("Eva") << "";
        QTest::newRow("largest key") << QByteArray("2147483647#A#B#") << 2147483647 << QVariant("A") << QVariant("B") << "";
        QTest::newRow("letters in the key") << QByteArray("X1#A#B#") << 0 << none << none
                                            << "la clave «X1» no es un número entre 1 y 2147483647";
        QTest::newRow("negative key") << QByteArray("-5#A#B#") << 0 << none << none
                                      << "la clave «-5» no es un número entre 1 y 2147483647";
        QTest::newRow("key too large") << QByteArray("2147483648#A#B#") << 0 << none << none
                                       << "la clave «2147483648» no es un número entre 1 y 2147483647";
        QTest::newRow("key with a blank") << QByteArray(" 7#A#B#") << 0 << none << none
                                          << "la clave « 7» no es un número entre 1 y 2147483647";
        QTest::newRow("key zero") << QByteArray("0#A#B#") << 0 << none << none
                                  << "la clave «0» no es un número entre 1 y 2147483647";
        QTest::newRow("no #") << QByteArray("Gil Ana") << 0 << none << none << "falta la clave";
        QTest::newRow("empty line") << QByteArray("\r\n") << 0 << none << none << "línea vacía";
        QTest::newRow("key already used") << QByteArray("5#Nova#Ana#") << 0 << none << none << "la clave 5 ya existe";
        QTest::newRow("surnames too long") << QByteArray("40#" + QByteArray(101, 'a') + "#B#") << 0 << none << none
                                           << "los apellidos pasan de 100 caracteres";
        QTest::newRow("name too long") << QByteArray("41#A#" + QByteArray(81, 'b') + "#") << 0 << none << none
                                       << "el nombre pasa de 80 caracteres";
    }
    // Student 5 exists before every import, which is what makes the "key already used" row fail. A
    // refused line leaves the count at that one student.
    void oneLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, id);
        QFETCH(QVariant, ape);
        QFETCH(QVariant, nom);
        QFETCH(QString, reason);
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        y.exec("INSERT INTO tblAlumnos (Id, Ape, Nom) VALUES (5, 'Vella', 'Rosa')");
        // The 3 is the group that each added student gets, as checked on Grupo below.
        const ImportResult r = ImportarAlumnos(file, 3);
        QCOMPARE(r.added, id ? 1 : 0);
        if (id) {
            QVERIFY(r.skipped.isEmpty());
            const ResultSet rs = Select("SELECT Ape, Nom, Grupo FROM tblAlumnos WHERE Id = ?", {id});
            QCOMPARE(rs.size(), 1);
            // Comparing nullness on both sides shows that an empty field is stored as NULL and not
            // as an empty string.
            QCOMPARE(rs.value(0, 0).isNull(), ape.isNull());
            QCOMPARE(rs.value(0, 1).isNull(), nom.isNull());
            if (!ape.isNull())
                QCOMPARE(rs.value(0, 0).toString(), ape.toString());
            if (!nom.isNull())
                QCOMPARE(rs.value(0, 1).toString(), nom.toString());
            QCOMPARE(rs.value(0, 2).toInt(), 3);
        } else {
            QCOMPARE(r.skipped.size(), 1);
            // Line numbers in the refusals count from 1.
            QCOMPARE(r.skipped.first().number, 1);
            QCOMPARE(r.skipped.first().reason, reason);
            QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblAlumnos").toInt(), 1);
        }
    }

    // A file with no final line end (LF) and one ending in a lone CR must both give exactly two
    // lines, with no empty third line.
    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("CR LF") << QByteArray("1#A#a#\r\n2#B#b#\r\n");
        QTest::newRow("LF") << QByteArray("1#A#a#\n2#B#b#");
        QTest::newRow("CR") << QByteArray("1#A#a#\r2#B#b#\r");
    }
    void lineEnds()
    {
        QFETCH(QByteArray, file);
        const QStringList lines = ImportFileLines(file);
        QCOMPARE(lines, (QStringList{"1#A#a#", "2#B#b#"}));
    }

    void windowImportsSkipsAndReimports()
    {
        TestYear y;
        QVERIFY(y.ok());
        seedGroups(y);
        // UTF-8 file with a bad line, an empty line and a key repeated in the file.
        const QString path = writeFile(y, "27#Gil Pérez#Ana#\r\nX1#A#B#\r\n\r\n28#López#Xoán#\r\n27#Outro#Nome#\r\n");
        QVERIFY(!path.isEmpty());
        frmComunicacionRecibir f;
        f.show();
        // Before any choice, each list holds only its placeholder, and the courses list holds just
        // that one item.
        QCOMPARE(f.cmbNiveis->itemText(0), QStringLiteral("Sin Datos"));
        QCOMPARE(f.cmbCursos->count(), 1);
        QCOMPARE(f.cmbGrupos->itemText(0), QStringLiteral("Sin datos"));
        RecordMessages(messages);
        QVERIFY(!f.Importar());
        QCOMPARE(messages, QStringList{"Debe de seleccionar un archivo"});

        QString title, filter;
        SetFileChooser([&](FileChoice, const QString &t, const QString &fl) {
            title = t;
            filter = fl;
            return path;
        });
        f.BuscarArchivo();
        QCOMPARE(title, QStringLiteral("Archivo a importar"));
        QVERIFY(filter.contains("*.alu"));
        QCOMPARE(f.lblArchivo->text(), path);
        messages.clear();
        QVERIFY(!f.Importar());
        QCOMPARE(messages, QStringList{"Debe de seleccionar un grupo"});

        // ESO -> 2º -> A (group 3).
        f.cmbNiveis->setCurrentIndex(1);
        f.cmbNiveis_Click();
        QCOMPARE(f.cmbCursos->count(), 3);
        f.cmbCursos->setCurrentIndex(2);
        f.cmbCursos_Click();
        QCOMPARE(f.cmbGrupos->count(), 2);
        f.cmbGrupos->setCurrentIndex(1);
        f.cmbGrupos_Click();
        messages.clear();
        QVERIFY(f.Importar());
        // The completion message comes first, then one message listing each refused line, joined
        // by CR LF.
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0), QStringLiteral("Proceso Finalizado"));
        QCOMPARE(messages.at(1), QStringLiteral("No se importaron 3 líneas:\r\n"
                                                "Línea 2: la clave «X1» no es un número entre 1 y 2147483647\r\n"
                                                "Línea 3: línea vacía\r\n"
                                                "Línea 5: la clave 27 ya existe"));
        QCOMPARE(SelectValue("SELECT group_concat(Id || ':' || Ape || ':' || Grupo, ',') FROM "
                             "(SELECT * FROM tblAlumnos ORDER BY Id)")
                     .toString(),
                 QStringLiteral("27:Gil Pérez:3,28:López:3"));

        // Importing the same file again adds nothing and does not fail.
        messages.clear();
        // On the second pass, 27 and 28 already exist, so all five lines are refused. The import
        // still counts as done and returns true.
        QVERIFY(f.Importar());
        QCOMPARE(messages.at(0), QStringLiteral("Proceso Finalizado"));
        QVERIFY(messages.at(1).startsWith("No se importaron 5 líneas:"));
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblAlumnos").toInt(), 2);

        // Another level refills the courses but leaves the groups and the chosen group.
        f.cmbNiveis->setCurrentIndex(2);
        f.cmbNiveis_Click();
        QCOMPARE(f.cmbCursos->count(), 2);
        QCOMPARE(f.cmbCursos->currentIndex(), 0);
        QCOMPARE(f.cmbGrupos->currentText(), QStringLiteral("A"));
        // Choosing "Sin Datos" changes nothing.
        f.cmbNiveis->setCurrentIndex(0);
        f.cmbNiveis_Click();
        QCOMPARE(f.cmbCursos->count(), 2);

        // Cancelling the file dialog keeps the file chosen before.
        SetFileChooser([](FileChoice, const QString &, const QString &) { return QString(); });
        f.BuscarArchivo();
        QCOMPARE(f.lblArchivo->text(), path);
    }

    // With no earlier choice, a cancelled dialog leaves no file, and Importar refuses before it
    // looks at the group.
    void cancelledFirstChoiceIsNoFile()
    {
        TestYear y;
        QVERIFY(y.ok());
        frmComunicacionRecibir f;
        f.show();
        SetFileChooser([](FileChoice, const QString &, const QString &) { return QString(); });
        f.BuscarArchivo();
        RecordMessages(messages);
        QVERIFY(!f.Importar());
        QCOMPARE(messages, QStringList{"Debe de seleccionar un archivo"});
    }

    // The chosen file is never written, so the failure happens while reading it, after the file
    // and group checks have passed.
    void missingFileIsAnError()
    {
        TestYear y;
        QVERIFY(y.ok());
        seedGroups(y);
        frmComunicacionRecibir f;
        f.show();
        SetFileChooser([&](FileChoice, const QString &, const QString &) { return y.root() + "/non.alu"; });
        f.BuscarArchivo();
        f.cmbNiveis->setCurrentIndex(1);
        f.cmbNiveis_Click();
        f.cmbCursos->setCurrentIndex(1);
        f.cmbCursos_Click();
        f.cmbGrupos->setCurrentIndex(1);
        QList<MessageRecord> shown;
        // Returning Ok at once keeps a real message box from blocking the test, and records the
        // icon and text.
        SetMessageHandler([&](const MessageRecord &m) {
            shown << m;
            return QMessageBox::Ok;
        });
        QVERIFY(!f.Importar());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().icon, QMessageBox::Critical);
        QVERIFY(shown.first().text.contains("non.alu"));
    }
};

QTEST_MAIN(TestStudentImport)
#include "tst_studentimport.moc"
