// Settings files, the shared connection, the query procedures and the number
// formatter: the pieces every window stands on.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include "FileSizeLimit.h"
#include "TestKit.h"
#include "TestYear.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "app/Setup.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Numbers.h"
#include "data/Schema.h"

// Each private slot is one Qt Test case, and each *_data slot fills the rows its namesake fetches.
// Cases that need a year build their own TestYear, so the shared connection and the globals it
// resets start over in each.
class TestFoundation : public QObject
{
    Q_OBJECT

private:
    // Writes the bytes exactly as given, with no encoding or line-ending conversion, so a case
    // decides what the readers face. A failed open marks the test failed but returns only from
    // this helper.
    static void writeRaw(const QString &folder, const QString &name, const QByteArray &bytes)
    {
        QFile f(QDir(folder).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private Q_SLOTS:
    // Each row names a settings file, its raw content, the zero-based line asked for and the text
    // expected back. Blanks around the value are kept, and a missing file or missing line reads as
    // empty.
    void settingsReaders_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // empty QByteArray(): no file
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing file") << "color.ini" << QByteArray() << 0 << "";
        // QByteArray("") is empty but not null, so unlike the row above this one does write a
        // zero-byte file.
        QTest::newRow("empty file") << "ano.ini" << QByteArray("") << 0 << "";
        QTest::newRow("colour with blanks") << "color.ini" << QByteArray(" 255 \r\n") << 0 << " 255 ";
        QTest::newRow("imp line 1") << "imp.ini" << QByteArray("2\r\n-1\r\n") << 0 << "2";
        QTest::newRow("imp line 2") << "imp.ini" << QByteArray("2\r\n-1\r\n") << 1 << "-1";
        QTest::newRow("imp only one line") << "imp.ini" << QByteArray("3\r\n") << 1 << "";
        QTest::newRow("year with blanks") << "ano.ini" << QByteArray("Curso 2026 27\r\n") << 0 << "Curso 2026 27";
        // The '#' stays part of the value and is not read as the start of a comment.
        QTest::newRow("year with hash") << "ano.ini" << QByteArray("2026#27\n") << 0 << "2026#27";
        QTest::newRow("utf-8 path") << "ruta.ini" << QByteArray("/datos/Xestión\r\n") << 0 << "/datos/Xestión";
        QTest::newRow("windows-1252 path") << "ruta.ini" << QByteArray("/datos/Xesti\xf3n\r\n") << 0
                                           << "/datos/Xestión";
        // "€" is 0x80 in Windows-1252 (Latin-1 would give a control character);
        // 0x81, unassigned there, stays U+0081.
        QTest::newRow("windows-1252 euro") << "ano.ini" << QByteArray("Xesti\xf3n \x80\x81\r\n") << 0
                                           << QStringLiteral("Xestión €\u0081");
        // The multi-byte sequences here must be decoded as UTF-8, not taken byte by byte as
        // Windows-1252.
        QTest::newRow("utf-8 euro first") << "ano.ini" << QByteArray("Xesti\xc3\xb3n \xe2\x82\xac\r\n") << 0
                                          << "Xestión €";
    }
    // The program folder is pointed at a fresh temporary directory, so each row reads only its own
    // file.
    void settingsReaders()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(int, line);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        SetProgramFolder(dir.path());
        // The check is isNull, not isEmpty, so the "empty file" row still creates its file.
        if (!content.isNull())
            writeRaw(dir.path(), file, content);
        QCOMPARE(ReadSettingsLine(file, line), expected);
        // For imp.ini the printer reader is checked as well. It is passed true for the second line
        // and false for the first, and must agree with the raw line read.
        if (file == QLatin1String("imp.ini"))
            QCOMPARE(LeerImpresora(line == 1), expected);
    }

    // Checks the write side. EscribirColor(…, 255) must produce exactly a leading blank, the
    // number and CRLF, and a name with ñ written by WriteSettingsFile must read back unchanged
    // through LeerAno.
    void writtenSettingsAreUtf8WithCrLf()
    {
        QTemporaryDir dir;
        SetProgramFolder(dir.path());
        QVERIFY(EscribirColor(QStringLiteral("color.ini"), 255));
        QFile f(QDir(dir.path()).filePath(QStringLiteral("color.ini")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(" 255\r\n"));
        QVERIFY(WriteSettingsFile(QStringLiteral("ano.ini"), {QStringLiteral("2027-28 ñ")}));
        QCOMPARE(LeerAno(), QStringLiteral("2027-28 ñ"));
    }

    // December and the following June both belong to the year named after its start. The second
    // part keeps only two digits, so 2099 gives "-00" (2100 mod 100).
    void schoolYearName()
    {
        QCOMPARE(SchoolYearName(QDate(2026, 12, 14)), QStringLiteral("2026-27"));
        QCOMPARE(SchoolYearName(QDate(2027, 6, 1)), QStringLiteral("2026-27"));
        QCOMPARE(SchoolYearName(QDate(2099, 9, 1)), QStringLiteral("2099-00"));
    }

    // A year name with '#', '%', '?' and blanks must still open. gAno takes the name as written,
    // the file exists at gRutaBD, and an insert reads back through the connection.
    void connectionOpensAYearWithAnOddName()
    {
        TestYear year(QStringLiteral("Curso #1 50% a?"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        QCOMPARE(gAno, QStringLiteral("Curso #1 50% a?"));
        QVERIFY(QFileInfo::exists(gRutaBD));
        year.exec(QStringLiteral("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO')"));
        QCOMPARE(SelectValue(QStringLiteral("SELECT Des FROM tblNiveles")).toString(), QStringLiteral("ESO"));
    }

    // A refused open must have no side effects: an error text is set, no file or folder is created
    // for the unknown year, and the connection stays closed.
    void connectionRefusesMissingAndForeignFiles()
    {
        TestYear year;
        QVERIFY(year.ok());
        // A year folder without a database: nothing may be created.
        QVERIFY(WriteSettingsFile(QStringLiteral("ano.ini"), {QStringLiteral("nonexiste")}));
        QString error;
        QVERIFY(!AbrirConexion(&error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFileInfo::exists(gRutaBD));
        QVERIFY(!QDir(QDir(year.dataFolder()).filePath(QStringLiteral("nonexiste"))).exists());
        QVERIFY(!gCn().isOpen());

        // No ruta.ini and no ano.ini at all.
        QFile::remove(QDir(year.programFolder()).filePath(QStringLiteral("ruta.ini")));
        QFile::remove(QDir(year.programFolder()).filePath(QStringLiteral("ano.ini")));
        // With both settings files gone the open must fail, and it must not leave a Xestion.mdb at
        // the filesystem root either.
        QVERIFY(!AbrirConexion(&error));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/Xestion.mdb")));

        // A file that is not a database, and a database of another program.
        QVERIFY(WriteSettingsFile(QStringLiteral("ruta.ini"), {year.dataFolder()}));
        // The year folder now holds a Xestion.mdb that is only text. It must be refused, and the
        // connection must stay closed.
        QVERIFY(WriteSettingsFile(QStringLiteral("ano.ini"), {QStringLiteral("roto")}));
        QDir().mkpath(QDir(year.dataFolder()).filePath(QStringLiteral("roto")));
        writeRaw(QDir(year.dataFolder()).filePath(QStringLiteral("roto")), QStringLiteral("Xestion.mdb"),
                 QByteArray("Standard Jet DB, not ours"));
        QVERIFY(!AbrirConexion(&error));
        QVERIFY(!gCn().isOpen());

        // Pointing back at the real year shows that the refusals left nothing behind that blocks a
        // normal open.
        QVERIFY(WriteSettingsFile(QStringLiteral("ano.ini"), {QStringLiteral("2026-27")}));
        QVERIFY(AbrirConexion(&error));
        QVERIFY(gCn().isOpen());
    }

    void interruptedWriteIsRolledBackOnOpening()
    {
        // A year copied while a write was half done (a power cut, say): the
        // database file holds part of the change and its journal the pages
        // before it. Opening must roll the change back, not refuse the year.
        TestYear year;
        QVERIFY(year.ok());
        year.exec(QStringLiteral("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO')"));
        const QString copyFolder = QDir(year.dataFolder()).filePath(QStringLiteral("copia"));
        QVERIFY(QDir().mkpath(copyFolder));
        {
            QSqlDatabase db = gCn();
            // With a one-page cache, SQLite has to spill changed pages into the database file
            // before the commit. The file then really holds part of the change, while the rollback
            // journal keeps the old pages.
            Execute(QStringLiteral("PRAGMA cache_size = 1"), {}, db);
            Transaction tx(db);
            // 198 rows of 4000 characters each, about 792,000 bytes, are far more than one page,
            // so the spills are forced.
            const QString big(4000, QLatin1Char('x'));
            for (int i = 2; i < 200; ++i)
                Execute(QStringLiteral("INSERT INTO tblNiveles (Id, Des) VALUES (?, ?)"), {i, big}, db);
            // The journal exists only while the transaction is open, so both files are copied
            // inside this scope and capture the half-done state.
            QVERIFY(QFileInfo::exists(gRutaBD + QStringLiteral("-journal")));
            QVERIFY(QFile::copy(gRutaBD, QDir(copyFolder).filePath(QStringLiteral("Xestion.mdb"))));
            QVERIFY(QFile::copy(gRutaBD + QStringLiteral("-journal"),
                                QDir(copyFolder).filePath(QStringLiteral("Xestion.mdb-journal"))));
        } // rolled back here
        QString error;
        // The copied pair must still be recognised as a year database before it is opened.
        QVERIFY2(IsYearDatabase(QDir(copyFolder).filePath(QStringLiteral("Xestion.mdb")), &error), qPrintable(error));
        QVERIFY(WriteSettingsFile(QStringLiteral("ano.ini"), {QStringLiteral("copia")}));
        // Opening the copy must apply the journal. Only the row committed before the transaction
        // remains, so the count is 1.
        QVERIFY2(AbrirConexion(&error), qPrintable(error));
        QCOMPARE(SelectValue(QStringLiteral("SELECT count(*) FROM tblNiveles")).toInt(), 1);
    }

    void nuevoCodigo()
    {
        TestYear year;
        QVERIFY(year.ok());
        // An empty table gives 1.
        QCOMPARE(fNuevoCodigo(QStringLiteral("tblNiveles"), QStringLiteral("Id")), 1);
        for (int id : {1, 2, 7})
            year.exec(QStringLiteral("INSERT INTO tblNiveles (Id, Des) VALUES (?, 'x')"), {id});
        // With keys 1, 2 and 7 the next code is 8, one past the largest.
        QCOMPARE(fNuevoCodigo(QStringLiteral("tblNiveles"), QStringLiteral("Id")), 8);
        // After the largest key: the smallest free positive one.
        year.exec(QStringLiteral("INSERT INTO tblNiveles (Id, Des) VALUES (2147483647, 'x')"));
        // Once the largest key is 2147483647, the largest 32-bit int, one past it cannot be used.
        // The expected code drops to the smallest gap: 1 and 2 are taken, so 3.
        QCOMPARE(fNuevoCodigo(QStringLiteral("tblNiveles"), QStringLiteral("Id")), 3);
        year.exec(QStringLiteral("DELETE FROM tblNiveles WHERE Id = 1"));
        // Deleting key 1 frees it, and as the smallest free positive key it now comes before 3.
        QCOMPARE(fNuevoCodigo(QStringLiteral("tblNiveles"), QStringLiteral("Id")), 1);
    }

    // The searched texts show kApeNom joining surname and name with nothing between. Matching
    // folds case, accented capitals included, but not the accents themselves, and a quote as in
    // O'Neill goes through as a bound value.
    void lookupsIgnoreCaseAndBindValues()
    {
        TestYear year;
        QVERIFY(year.ok());
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape, Nom) VALUES (1, 'García Pérez', 'Ána'),"
                                 " (2, 'O''Neill', 'Xoán'), (3, 'Álvarez', NULL)"));
        const QString t = QStringLiteral("tblAlumnos");
        QVERIFY(fExiste(t, QLatin1String(kApeNom), QStringLiteral("GARCÍA PÉREZÁNA")));
        QVERIFY(fExiste(t, QLatin1String(kApeNom), QStringLiteral("o'neillxoán")));
        QVERIFY(!fExiste(t, QLatin1String(kApeNom), QStringLiteral("garcía pérezana"))); // accents count
        QVERIFY(fExiste(t, QLatin1String(kApeNom), QStringLiteral("ÁLVAREZ"))); // NULL name joins as ""
        QVERIFY(!fExiste(t, QLatin1String(kApeNom), QStringLiteral("García PérezÁna"), 1)); // own row left out
        // kApeComaNom gives "surname, name", the same label the lists search by below.
        QCOMPARE(fDescripcion(t, QStringLiteral("Id"), QLatin1String(kApeComaNom), 2), QStringLiteral("O'Neill, Xoán"));
        // A missing Id gives the text "NO ENCONTRADO", not an empty string.
        QCOMPARE(fDescripcion(t, QStringLiteral("Id"), QStringLiteral("Ape"), 99), QStringLiteral("NO ENCONTRADO"));
        QCOMPARE(fCodigo(t, QStringLiteral("Ape"), QStringLiteral("Id"), QStringLiteral("o'neill")), 2);
        // No match gives 0.
        QCOMPARE(fCodigo(t, QStringLiteral("Ape"), QStringLiteral("Id"), QStringLiteral("Nadie")), 0);
        // A student found by the label the lists show; a NULL name joins as "".
        QCOMPARE(fCodigo(t, QLatin1String(kApeComaNom), QStringLiteral("Id"), QStringLiteral("o'neill, XOÁN")), 2);
        QCOMPARE(fCodigo(t, QLatin1String(kApeComaNom), QStringLiteral("Id"), QStringLiteral("Álvarez, ")), 3);

        // LIKE and the Spanish order work in any query.
        QCOMPARE(SelectValue(QStringLiteral("SELECT count(*) FROM tblAlumnos WHERE Ape LIKE ?"), {QStringLiteral("%PÉREZ%")})
                     .toInt(),
                 1);
        year.exec(QStringLiteral("INSERT INTO tblMaterias (Id, Des) VALUES (1, 'Zoología'), (2, 'álgebra'), (3, 'Bioloxía')"));
        // The ES collation puts "álgebra" first and "Zoología" last. In plain byte order the UTF-8
        // lead byte of "á" sorts after 'Z', which would give Bioloxía, Zoología, álgebra.
        const ResultSet rs = Select(QStringLiteral("SELECT Des FROM tblMaterias ORDER BY Des COLLATE ES"));
        QCOMPARE(rs.value(0, 0).toString(), QStringLiteral("álgebra"));
        QCOMPARE(rs.value(2, 0).toString(), QStringLiteral("Zoología"));
    }

    // Each row slips SQL in through a name: a second statement, a trailing FROM with a comment
    // marker, or an expression. Each must be refused rather than spliced into a query.
    void refusedNamesAndExpressions_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::newRow("unknown table") << "tblNiveles; DROP TABLE tblAlumnos" << "Id";
        QTest::newRow("unknown field") << "tblNiveles" << "Id FROM tblAlumnos --";
        QTest::newRow("expression") << "tblAlumnos" << "Ape || Nom";
    }
    void refusedNamesAndExpressions()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        TestYear year;
        QVERIFY(year.ok());
        // Every helper that builds SQL from these names is expected to throw DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, fExiste(table, field, QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(DbError, fNuevoCodigo(table, field));
        QVERIFY_THROWS_EXCEPTION(DbError, BorrarRegistros(table, field, QStringLiteral("1")));
        // This shows the refusals above did not come from a schema check that rejects everything,
        // since a real table is still accepted.
        QVERIFY(IsSchemaTable(QStringLiteral("tblAlumnos")));
    }

    // Arguments other than names are checked too. "A" as fNuevoCodigo's third argument, "1=1" as
    // ListaTextos's last argument and "1 OR 1=1" as the value to delete by each throw DbError.
    void refusedSeriesConditionAndValue()
    {
        TestYear year;
        QVERIFY(year.ok());
        QVERIFY_THROWS_EXCEPTION(DbError, fNuevoCodigo(QStringLiteral("tblNiveles"), QStringLiteral("Id"), QStringLiteral("A")));
        QVERIFY_THROWS_EXCEPTION(DbError, ListaTextos(QStringLiteral("tblNiveles"), QStringLiteral("Id"),
                                                      QStringLiteral("Des"), QStringLiteral("1=1")));
        QVERIFY_THROWS_EXCEPTION(DbError, BorrarRegistros(QStringLiteral("tblNotasRubrica"), QStringLiteral("IdNota"),
                                                          QStringLiteral("1 OR 1=1")));
    }

    void borrarRegistrosAndValorTipoTarea()
    {
        TestYear year;
        QVERIFY(year.ok());
        year.exec(QStringLiteral("INSERT INTO tblNotasRubrica (Id, IdNota, IdActividad) VALUES (1, 5, 1), (2, 5, 2), (3, 6, 1)"));
        // Every row whose IdNota is 5, passed as text, is deleted. Rows 1 and 2 go and row 3
        // (IdNota 6) stays, so the count is 1.
        BorrarRegistros(QStringLiteral("tblNotasRubrica"), QStringLiteral("IdNota"), QStringLiteral("5"));
        QCOMPARE(SelectValue(QStringLiteral("SELECT count(*) FROM tblNotasRubrica")).toInt(), 1);

        // With no matching row the value is 0.
        QCOMPARE(fValorTipoTarea(1, 1, 1, 1), 0.0f);
        // Several rows with the same four keys: the first in key order wins.
        year.exec(QStringLiteral("INSERT INTO tblTareasTiposValor (Id, IdTareaTip, IdEval, IdMat, IdGrupo, Valor) VALUES "
                                 "(9, 1, 1, 1, 1, 70), (4, 1, 1, 1, 1, 40), (5, 1, 1, 1, 2, 99)"));
        // Ids 9 (70) and 4 (40) share all four keys, and Id 4 gives 40. Id 5 differs in IdGrupo
        // and is not considered.
        QCOMPARE(fValorTipoTarea(1, 1, 1, 1), 40.0f);
    }

    void renumerar()
    {
        TestYear year;
        QVERIFY(year.ok());
        Renumerar(QStringLiteral("tblHorarioDias")); // empty: nothing happens
        // Orden values 1, 4, 2, 7 give the order Lun, Mie, Mar, Xov. Renumbering keeps that order
        // and rewrites the values as 1 to 4 with no gaps.
        year.exec(QStringLiteral("INSERT INTO tblHorarioDias (Id, Des, Orden) VALUES (1,'Lun',1),(2,'Mar',4),(3,'Mie',2),(4,'Xov',7)"));
        Renumerar(QStringLiteral("tblHorarioDias"));
        const ResultSet rs = Select(QStringLiteral("SELECT Des, Orden FROM tblHorarioDias ORDER BY Orden"));
        QStringList order;
        for (int i = 0; i < rs.size(); ++i) {
            QCOMPARE(rs.value(i, 1).toInt(), i + 1);
            order << rs.value(i, 0).toString();
        }
        QCOMPARE(order, (QStringList{"Lun", "Mie", "Mar", "Xov"}));
        QVERIFY_THROWS_EXCEPTION(DbError, Renumerar(QStringLiteral("tblNiveles")));

        // Inside an open transaction it joins it: rolled back with the rest.
        year.exec(QStringLiteral("UPDATE tblHorarioDias SET Orden = Orden * 10"));
        {
            // Orden is first scaled to 10, 20, 30, 40, so any renumbering shows. Inside the
            // transaction the delete plus renumbering gives 1, 2, 3. Leaving the scope without a
            // commit brings back all four rows at 10 to 40.
            Transaction tx;
            Execute(QStringLiteral("DELETE FROM tblHorarioDias WHERE Id = 1"));
            Renumerar(QStringLiteral("tblHorarioDias"));
            QCOMPARE(Rows(QStringLiteral("SELECT Orden FROM tblHorarioDias ORDER BY Orden")),
                     (QStringList{"1", "2", "3"}));
        }
        QCOMPARE(Rows(QStringLiteral("SELECT Orden FROM tblHorarioDias ORDER BY Orden")),
                 (QStringList{"10", "20", "30", "40"}));
    }

    // The expected values fit valor / maximo × maxTarea × peso / 100 rounded to three decimals.
    // For example 3/4 × 10 × 0.40 = 3.0, and 1/4 × 1 × 0.25 = 0.0625 becomes 0.062, a tie going to
    // the even digit. A zero maximum gives 0.
    void notaPonderada_data()
    {
        QTest::addColumn<float>("peso");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<int>("valor");
        QTest::addColumn<double>("maxTarea");
        QTest::addColumn<float>("expected");
        QTest::newRow("zero maximum") << 40.0f << 0 << 3 << 10.0 << 0.0f;
        QTest::newRow("plain") << 40.0f << 4 << 3 << 10.0 << 3.0f;
        QTest::newRow("third") << 33.3f << 3 << 1 << 10.0 << 1.11f;
        QTest::newRow("binary tie to even") << 25.0f << 4 << 1 << 1.0 << 0.062f;
        QTest::newRow("tie up to even") << 75.0f << 8 << 1 << 1.0 << 0.094f; // 0.09375
    }
    void notaPonderada()
    {
        QFETCH(float, peso);
        QFETCH(int, maximo);
        QFETCH(int, valor);
        QFETCH(double, maxTarea);
        QFETCH(float, expected);
        // QCOMPARE on floats is fuzzy, so the result only has to match to float precision.
        QCOMPARE(fNotaPonderada(peso, quint8(maximo), quint8(valor), maxTarea), expected);
    }

    // FormatMark gives two decimals with a comma. 7.125 and 7.375 are exact in binary, so they are
    // true ties and go to the even last digit (7,12 and 7,38). -0.001 rounds to zero and must show
    // no minus sign.
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("mark");
        QTest::newRow("tie to even down") << 7.125 << "7,12";
        QTest::newRow("tie to even up") << 7.375 << "7,38";
        QTest::newRow("near five") << 4.996 << "5,00";
        QTest::newRow("below five") << 4.994 << "4,99";
        QTest::newRow("whole") << 6.0 << "6,00";
        QTest::newRow("negative zero") << -0.001 << "0,00";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, mark);
        QCOMPARE(FormatMark(value), mark);
    }

    void shortFormsAndParsing()
    {
        // FormatShort drops a zero decimal and otherwise shows one. 6.7f, which is not exact as a
        // float, still shows as 6,7.
        QCOMPARE(FormatShort(6.5f), QStringLiteral("6,5"));
        QCOMPARE(FormatShort(7.0f), QStringLiteral("7"));
        QCOMPARE(FormatShort(6.7f), QStringLiteral("6,7"));
        // A null variant gives an empty string.
        QCOMPARE(FormatShort(QVariant()), QString());
        QCOMPARE(ParseDecimal(QStringLiteral(" 7.5 ")).value(), 7.5);
        QCOMPARE(ParseDecimal(QStringLiteral("7.500")).value(), 7.5); // never 7500
        QVERIFY(!ParseDecimal(QStringLiteral("")).has_value());
        QVERIFY(!ParseDecimal(QStringLiteral("abc")).has_value());
        // A number that mixes '.' and ',' is refused.
        QVERIFY(!ParseDecimal(QStringLiteral("1.234,5")).has_value());
        // ParseWhole accepts either separator and rounds halves to even: 2,5 gives 2, 7.5 gives 8,
        // 12,5 gives 12.
        QCOMPARE(ParseWhole(QStringLiteral("2,5")).value(), 2);
        QCOMPARE(ParseWhole(QStringLiteral("7.5")).value(), 8);
        QCOMPARE(ParseWhole(QStringLiteral("12,5")).value(), 12);
        // 29/02/2024 is a leap day and survives the round trip. 31/02 does not exist and gives a
        // null date, as does partly typed text such as 12/0_/____.
        QCOMPARE(DateToText(TextToStoredDate(QStringLiteral("29/02/2024"))), QStringLiteral("29/02/2024"));
        QVERIFY(TextToStoredDate(QStringLiteral("31/02/2024")).isNull());
        QVERIFY(TextToStoredDate(QStringLiteral("12/0_/____")).isNull());
    }

    // The first run builds the data folder with a database for the current school year, the
    // Informes and Ico folders, and the default colour.
    void preparationAddsOnlyWhatIsMissing()
    {
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        const QString data = dir.filePath(QStringLiteral("data dir"));
        QString error;
        QVERIFY2(PrepareInstallation(prog, data, &error), qPrintable(error));
        const QString year = SchoolYearName(QDate::currentDate());
        QVERIFY(IsYearDatabase(RutaBD(data, year)));
        QVERIFY(QDir(QDir(data).filePath(QStringLiteral("Informes"))).exists());
        QVERIFY(QDir(QDir(data).filePath(QStringLiteral("Ico"))).exists());
        QCOMPARE(LeerColor().trimmed(), QString::number(kDefaultColor));
        // A second run keeps a changed setting and an edited year.
        QVERIFY(WriteSettingsFile(QStringLiteral("color.ini"), {QStringLiteral(" 255")}));
        QVERIFY(AbrirConexion(&error));
        Execute(QStringLiteral("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO')"));
        CerrarConexion();
        QVERIFY(PrepareInstallation(prog, data, &error));
        QCOMPARE(LeerColor(), QStringLiteral(" 255"));
        QVERIFY(AbrirConexion(&error));
        QCOMPARE(SelectValue(QStringLiteral("SELECT count(*) FROM tblNiveles")).toInt(), 1);
        CerrarConexion();
    }

    // A settings file the preparation cannot write stops it, with the
    // system's reason.
    void preparationThatCannotWriteSaysWhy_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("ruta.ini") << "ruta.ini";
        QTest::newRow("ano.ini") << "ano.ini";
    }
    void preparationThatCannotWriteSaysWhy()
    {
        QFETCH(QString, file);
        QTemporaryDir dir;
        const QString prog = dir.filePath(QStringLiteral("prog"));
        const QString data = dir.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(prog));
        // For the ano.ini row, ruta.ini is written before the limit is set, so the preparation
        // gets past it and fails on ano.ini instead.
        if (file == QLatin1String("ano.ini"))
            writeRaw(prog, QStringLiteral("ruta.ini"), QFile::encodeName(data) + "\r\n");
        QString error;
        bool prepared = true;
        {
            // A 3-byte limit on file size makes any longer write fail with EFBIG, much as a full
            // disk would. The limit is lifted at the end of this scope, before the checks.
            FileSizeLimit full(3);
            QVERIFY(full.ok());
            prepared = PrepareInstallation(prog, data, &error);
        }
        QVERIFY(!prepared);
        // The message must name the file and carry the system's text for EFBIG, and the partly
        // written file must not remain.
        QCOMPARE(error, QStringLiteral("No se puede escribir %1: %2").arg(file, QString::fromLocal8Bit(std::strerror(EFBIG))));
        QVERIFY(!QFileInfo::exists(QDir(prog).filePath(file)));
    }

    void uniqueIndexesHoldOneRowPerStudentAndTask()
    {
        TestYear year;
        QVERIFY(year.ok());
        year.exec(QStringLiteral("INSERT INTO tblNotas (Id, IdTarea, IdAlu, Nota) VALUES (1, 1, 1, 5)"));
        // A second grade for the same task and student must be rejected by a unique index, even
        // with a different Id.
        QVERIFY_THROWS_EXCEPTION(DbError, Execute(QStringLiteral("INSERT INTO tblNotas (Id, IdTarea, IdAlu, Nota) VALUES (2, 1, 1, 6)")));
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs the private slots as
// test cases. The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestFoundation)
#include "tst_foundation.moc"
