// The catalog windows: the list and record pattern on the levels, then what
// each other catalog does differently.
#include <QtTest>

#include "CatalogKit.h"
#include "TestYear.h"
#include "app/Globals.h"
#include "masterdata/frmNiveles.h"
#include "masterdata/frmNivelesFicha.h"
#include "ui/Colors.h"
#include "ui/PictureButton.h"

namespace {
const QString kZebra = QStringLiteral("8454143"); // a pale yellow, R + 256·G + 65536·B

bool RowSelectedAcross(const Grid *g, int row, int first, int last)
{
    for (int c = first; c <= last; ++c)
        if (!g->item(row, c) || !g->item(row, c)->isSelected())
            return false;
    return true;
}
} // namespace

class TestCatalogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { gColor = kZebra; }

    // ---- the pattern, on the levels --------------------------------------

    void emptyLevelsOfferKeyOneAndIgnoreEditAndDelete()
    {
        TestYear year;
        QVERIFY2(year.ok(), qPrintable(year.error()));
        MessageLog log;
        frmNiveles w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Niveles"));
        QCOMPARE(w.mshDatos->rowCount(), 1);
        QCOMPARE(w.mshDatos->text(0, 1), QString());
        QCOMPARE(w.mshDatos->horizontalHeaderItem(1)->text(), QString());

        {
            OnModal<frmNivelesFicha> edited([](frmNivelesFicha *) {});
            QTest::mouseClick(w.cmdEditar, Qt::LeftButton);
            QTest::mouseDClick(w.mshDatos->viewport(), Qt::LeftButton, {},
                               w.mshDatos->visualRect(w.mshDatos->model()->index(0, 1)).center());
            QTest::mouseClick(w.cmdBorrar, Qt::LeftButton);
            QTest::qWait(30);
            QVERIFY(!edited.ran());
        }
        QVERIFY(log.messages.isEmpty());

        QString caption, key, focus;
        OnModal<frmNivelesFicha> opened([&](frmNivelesFicha *f) {
            caption = f->windowTitle();
            key = f->txtId->text();
            focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            f->cmdCancelar->click();
        });
        QTest::mouseClick(w.cmdNovo, Qt::LeftButton);
        QVERIFY(opened.ran());
        QCOMPARE(caption, QStringLiteral("Nuevo nivel"));
        QCOMPARE(key, QStringLiteral("1"));
        QCOMPARE(focus, QStringLiteral("txtDes"));
    }

    void newLevelTakesNextKeyAndGoesLast()
    {
        TestYear year;
        QVERIFY(year.ok());
        year.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'Infantil'), (2, 'Primaria'), (7, 'ESO')");
        frmNiveles w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(ColumnTexts(w.mshDatos, 1), QStringList({"1", "2", "7"}));

        QString key;
        OnModal<frmNivelesFicha> ran([&](frmNivelesFicha *f) {
            key = f->txtId->text();
            // Typed, then Enter moves to "&Aceptar" and a second Enter presses it.
            QTest::keyClicks(f->txtDes, QStringLiteral("Bachillerato"));
            QTest::keyClick(f->txtDes, Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier); // access keys click after a short delay
        QTRY_VERIFY(ran.ran());
        QCOMPARE(key, QStringLiteral("8"));
        QCOMPARE(Rows("SELECT Id, Des FROM tblNiveles WHERE Id = 8"), QStringList{"8|Bachillerato"});
        QCOMPARE(ColumnTexts(w.mshDatos, 1), QStringList({"1", "2", "7", "8"}));
        QCOMPARE(w.mshDatos->currentRow(), 0);
        QCOMPARE(w.mshDatos->currentColumn(), 1);
    }

    void cancelledNewLevelLeavesItsKeyFree()
    {
        TestYear year;
        QVERIFY(year.ok());
        year.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'Infantil')");
        frmNiveles w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QStringList keys;
        for (int i = 0; i < 2; ++i) {
            OnModal<frmNivelesFicha> ran([&](frmNivelesFicha *f) {
                keys << f->txtId->text();
                QTest::keyClicks(f->txtDes, QStringLiteral("Primaria"));
                QTest::keyClick(f, Qt::Key_Escape);
            });
            QTest::mouseClick(w.cmdNovo, Qt::LeftButton);
            QVERIFY(ran.ran());
        }
        QCOMPARE(keys, QStringList({"2", "2"}));
        QCOMPARE(Rows("SELECT Id, Des FROM tblNiveles"), QStringList{"1|Infantil"});
        QCOMPARE(w.mshDatos->rowCount(), 1);
    }

    void editedLevelIsCurrentAfterReload_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }
    void editedLevelIsCurrentAfterReload()
    {
        QFETCH(bool, save);
        TestYear year;
        QVERIFY(year.ok());
        year.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'Infantil'), (2, 'Primaria'), (3, 'Educación Secundaria')");
        frmNiveles w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.mshDatos->viewport(), Qt::LeftButton, {},
                          w.mshDatos->visualItemRect(w.mshDatos->item(2, 2)).center());
        QCOMPARE(w.mshDatos->currentRow(), 2);

        QString caption, shown;
        OnModal<frmNivelesFicha> ran([&](frmNivelesFicha *f) {
            caption = f->windowTitle();
            shown = f->txtDes->text() + "/" + f->txtId->text();
            QTest::keyClicks(f->txtDes, QStringLiteral("ESO")); // the text was selected on focus
            if (save)
                QTest::mouseClick(f->cmdAceptar, Qt::LeftButton);
            else
                QTest::mouseClick(f->cmdCancelar, Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdEditar, Qt::LeftButton);
        QVERIFY(ran.ran());
        QCOMPARE(caption, QStringLiteral("Modificando EDUCACIÓN SECUNDARIA"));
        QCOMPARE(shown, QStringLiteral("Educación Secundaria/3"));
        QCOMPARE(Rows("SELECT Des FROM tblNiveles WHERE Id = 3"),
                 QStringList{save ? "ESO" : "Educación Secundaria"});
        QCOMPARE(w.mshDatos->currentRow(), 2);
        QVERIFY(RowSelectedAcross(w.mshDatos, 2, 1, 2));
        QVERIFY(gCodigo.isEmpty());
        QVERIFY(w.tag.isEmpty());
    }

    void levelDescriptionChecks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: nothing stored
        QTest::newRow("empty refused") << "" << "";
        QTest::newRow("blanks accepted") << "   " << "   ";
        QTest::newRow("51st character not typed") << QString(51, 'x') << QString(50, 'x');
    }
    void levelDescriptionChecks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestYear year;
        QVERIFY(year.ok());
        MessageLog log;
        frmNiveles w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        bool stillOpen = false;
        QString focus;
        OnModal<frmNivelesFicha> ran([&](frmNivelesFicha *f) {
            QTest::keyClicks(f->txtDes, typed);
            QTest::keyClick(f, Qt::Key_A, Qt::AltModifier);
            QTest::qWait(200);
            stillOpen = f->isVisible();
            focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        });
        QTest::mouseClick(w.cmdNovo, Qt::LeftButton);
        QVERIFY(ran.ran());
        if (stored.isEmpty()) {
            QCOMPARE(log.texts(), QStringList{"Ponga una descripción"});
            QCOMPARE(log.messages.first().icon, QMessageBox::Information);
            QVERIFY(stillOpen);
            QCOMPARE(focus, QStringLiteral("txtDes"));
            QVERIFY(Rows("SELECT Id FROM tblNiveles").isEmpty());
        } else {
            QVERIFY(log.messages.isEmpty());
            QVERIFY(!stillOpen);
            QCOMPARE(Rows("SELECT Id, Des FROM tblNiveles"), QStringList{"1|" + stored});
        }
    }

    void deleteAsksAndKeepsEverythingOnNo()
    {
        TestYear year;
        QVERIFY(year.ok());
        year.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'Infantil'), (2, 'Primaria'), (3, 'ESO')");
        MessageLog log;
        log.answers = {QMessageBox::No};
        frmNiveles w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.mshDatos->setCurrentCell(1, 2);
        QTest::mouseClick(w.cmdBorrar, Qt::LeftButton);
        QCOMPARE(log.texts(), QStringList{"Está seguro de elimiar el nivel\r\nPrimaria?"});
        QCOMPARE(log.messages.first().kind, MsgKind::Question);
        QCOMPARE(log.messages.first().icon, QMessageBox::Information);
        QCOMPARE(Rows("SELECT Id FROM tblNiveles"), QStringList({"1", "2", "3"}));
        QCOMPARE(ColumnTexts(w.mshDatos, 2), QStringList({"Infantil", "Primaria", "ESO"}));
        QCOMPARE(w.mshDatos->currentRow(), 1);
        QCOMPARE(w.mshDatos->currentColumn(), 2);
    }

    void deleteRemovesOnlyTheLevelAndRecoloursRows()
    {
        TestYear year;
        QVERIFY(year.ok());
        year.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'Infantil'), (2, 'Primaria'), (3, 'ESO'), (4, 'FP')");
        year.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 1)");
        MessageLog log;
        frmNiveles w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QColor even = ColorFromText(kZebra);
        QCOMPARE(w.mshDatos->item(0, 1)->background().color(), White());
        QCOMPARE(w.mshDatos->item(1, 2)->background().color(), even);
        QCOMPARE(w.mshDatos->item(2, 1)->background().color(), White());

        w.mshDatos->setCurrentCell(0, 1);
        QTest::mouseClick(w.cmdBorrar, Qt::LeftButton);
        QCOMPARE(log.messages.size(), 1);
        QCOMPARE(Rows("SELECT Id FROM tblNiveles"), QStringList({"2", "3", "4"}));
        QCOMPARE(Rows("SELECT Id, IdNivel FROM tblCursos"), QStringList{"1|1"});
        QCOMPARE(ColumnTexts(w.mshDatos, 2), QStringList({"Primaria", "ESO", "FP"}));
        QCOMPARE(w.mshDatos->currentRow(), 0);
        for (int r = 0; r < 3; ++r)
            for (int c = 1; c <= 2; ++c)
                QCOMPARE(w.mshDatos->item(r, c)->background().color(), r % 2 ? even : White());
    }
};

QTEST_MAIN(TestCatalogs)
#include "tst_catalogs.moc"
