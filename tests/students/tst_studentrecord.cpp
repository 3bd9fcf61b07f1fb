// The student record: opening in its three states, the checks, the
// uniqueness of surnames + name, saving, the group by label and the photo.
#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

#include "MessageLog.h"
#include "TestYear.h"
#include "base/Globals.h"
#include "data/Database.h"
#include "students/StudentImport.h"
#include "students/frmAlumnosFicha.h"
#include "ui/Choosers.h"
#include "ui/Colors.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

class TestStudentRecord : public QObject
{
    Q_OBJECT

    QStringList messages;

    static void seed(const TestYear &y)
    {
        y.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO')");
        y.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 1)");
        y.exec("INSERT INTO tblGrupos (Id, Des, IdCurso, Tit) VALUES (1, 'A', 1, 0), (2, 'B', 1, 0), (3, 'A', 1, 0)");
        y.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo, FecNac, Foto) VALUES "
               "(1, 'Gil', 'Ana', 2, '2012-03-04', NULL), (2, 'López', 'Xoán', NULL, NULL, NULL)");
    }

    // Opens the record as the list does, shown (not exec'd) so the test goes on.
    static std::unique_ptr<frmAlumnosFicha> open(quint8 estado, int id = 0, StudentCursor *list = nullptr)
    {
        auto f = std::make_unique<frmAlumnosFicha>();
        f->Estado = estado;
        f->Id = id;
        f->rcAlumnos = list;
        f->setWindowTitle(estado == 0 ? QStringLiteral("Nuevo alumno") : QStringLiteral("Modificando X"));
        f->show();
        return f;
    }

    static int count(const QString &where = QStringLiteral("1"))
    {
        return SelectValue(QStringLiteral("SELECT COUNT(*) FROM tblAlumnos WHERE ") + where).toInt();
    }

private Q_SLOTS:
    void cleanup()
    {
        SetMessageHandler(nullptr);
        SetFileChooser(nullptr);
    }

    void windowShape()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        auto f = open(0);
        QTabWidget *tabs = f->findChild<QTabWidget *>("sstDatos");
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 4);
        const QStringList captions{"DATOS PERSONALES", "NOTAS", "RECUPERACIONES", "GRÁFICO"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(tabs->tabText(i), captions.at(i));
        QCOMPARE(tabs->currentIndex(), 0);
        const QStringList buttons{"cmdAceptar", "cmdCancelar", "cmdAnterior", "cmdSeguinte",
                                  "cmdBuscar",  "cmdBorrarEval", "cmdInforme"};
        for (const QString &b : buttons)
            QVERIFY2(f->findChild<QWidget *>(b), qPrintable(b));
        QCOMPARE(f->findChild<QLineEdit *>("txtNom")->maxLength(), 80);
        QCOMPARE(f->findChild<QLineEdit *>("txtApe")->maxLength(), 100);
        QCOMPARE(f->findChild<QLineEdit *>("txtCP")->maxLength(), 6);
        QCOMPARE(f->findChild<QLineEdit *>("txtTelNai")->maxLength(), 20);
        QCOMPARE(f->focusWidget(), f->txtNom);
        // A new student's key is the last key plus one, taken on opening.
        QCOMPARE(f->Id, 1);
    }

    // The personal-data frame as the teacher sees it: each field under its
    // whole caption, the fields of a row side by side at one height, the rows
    // at their heights in the frame, the photo beside the first two rows, and
    // no caption of the button bar cut short.
    void personalDataLayout()
    {
        TestYear y;
        QVERIFY(y.ok());
        auto f = open(0);
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        const struct
        {
            int top; // twips from the frame's top
            QList<QPair<const char *, QString>> fields;
        } rows[] = {
            {360, {{"txtNom", "Nombre"}, {"txtApe", "Apellidos"}}},
            {1440, {{"mskFecNac", "Fecha Nacimiento"}, {"mskFecMat", "Fecha Matrícula"}, {"cmbGrupo", "Grupo"}}},
            {2400, {{"txtDir", "Dirección"}, {"txtCP", "Código Postal"}, {"txtPob", "Población"}}},
            {3120, {{"txtPro", "Provincia"}, {"txtPais", "País"}, {"txtMailAlu", "Correo electrónico"}}},
            {3960, {{"txtPai", "Padre"}, {"txtNai", "Madre"}}},
            {4680, {{"txtTelPai", "Teléfono"}, {"txtMailPai", "Correo electrónico"}, {"txtTelNai", "Teléfono"},
                    {"txtMailNai", "Correo electrónico"}}},
            {5400, {{"txtObs", "Observaciones"}}},
        };
        const QList<QLabel *> labels = f->fraDatos->findChildren<QLabel *>();
        auto inFrame = [&](QWidget *w) { return QRect(w->mapTo(f->fraDatos, QPoint(0, 0)), w->size()); };
        int lastRight = 0;
        for (const auto &row : rows) {
            lastRight = 0;
            for (const auto &[name, caption] : row.fields) {
                QWidget *control = f->fraDatos->findChild<QWidget *>(QLatin1String(name));
                QVERIFY2(control, name);
                const QRect c = inFrame(control);
                // Within half a caption's height of the design's row height.
                QVERIFY2(qAbs(c.top() - Twips(row.top)) <= 8, qPrintable(QStringLiteral("%1 at %2").arg(name).arg(c.top())));
                QVERIFY2(c.left() > lastRight, name);
                lastRight = c.right();
                const auto label = std::find_if(labels.begin(), labels.end(), [&](QLabel *l) {
                    const QRect r = inFrame(l);
                    return l->text() == caption && r.left() == c.left() && r.bottom() < c.top();
                });
                QVERIFY2(label != labels.end(), name);
                QVERIFY2((*label)->width() >= (*label)->sizeHint().width(), qPrintable(caption));
            }
            QVERIFY(lastRight < f->fraDatos->width());
        }
        const QRect photo = inFrame(f->imgFoto);
        QVERIFY(photo.left() > inFrame(f->txtApe).right());
        QVERIFY(photo.bottom() <= inFrame(f->txtDir).top());
        for (QAbstractButton *b : f->fraBotones->findChildren<QAbstractButton *>())
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
    }

    // The remarks take the focus colour but, unlike the single-line boxes,
    // do not select their text.
    void remarksKeepTheirCaret()
    {
        TestYear y;
        QVERIFY(y.ok());
        auto f = open(0);
        QApplication::setActiveWindow(f.get());
        f->txtObs->setPlainText("Repite curso");
        f->txtMailNai->setFocus();
        QTest::keyClick(f->txtMailNai, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->txtObs);
        QTest::qWait(10);
        QVERIFY(!f->txtObs->textCursor().hasSelection());
        QCOMPARE(f->txtObs->palette().color(QPalette::Base), FocusColor());

        // Past 250 characters only what was just pasted or typed is dropped;
        // the text after it and the caret stay.
        const QString old = QString(240, QLatin1Char('o'));
        const QString paste = QString(50, QLatin1Char('p'));
        f->txtObs->setPlainText(old);
        QTextCursor c = f->txtObs->textCursor();
        c.setPosition(10);
        f->txtObs->setTextCursor(c);
        f->txtObs->insertPlainText(paste);
        QCOMPARE(f->txtObs->toPlainText(), old.left(10) + paste.left(10) + old.mid(10));
        QCOMPARE(f->txtObs->textCursor().position(), 20);
        c.setPosition(5);
        f->txtObs->setTextCursor(c);
        QTest::keyClick(f->txtObs, Qt::Key_X);
        QCOMPARE(f->txtObs->toPlainText(), old.left(10) + paste.left(10) + old.mid(10));
        QCOMPARE(f->txtObs->textCursor().position(), 5);
    }

    void enterWalksTheFields()
    {
        TestYear y;
        QVERIFY(y.ok());
        auto f = open(0);
        QApplication::setActiveWindow(f.get());
        f->txtNom->setFocus();
        const QStringList expected{"txtApe",  "mskFecNac",  "mskFecMat", "cmbGrupo",   "txtDir",  "txtCP",
                                   "txtPob",  "txtPro",     "txtPais",   "txtMailAlu", "txtPai",  "txtTelPai",
                                   "txtMailPai", "txtNai",  "txtTelNai", "txtMailNai", "txtObs"};
        for (const QString &name : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        // Enter in the remarks makes a new line.
        QTest::keyClick(f->txtObs, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->txtObs);
        QCOMPARE(f->txtObs->toPlainText(), QStringLiteral("\n"));
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QString>("ape");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("nac");
        QTest::addColumn<QString>("mat");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("focus");
        QTest::newRow("name only is enough") << "" << "Ana" << "" << "" << QStringList{} << "";
        QTest::newRow("no name") << "" << "" << "" << "" << QStringList{"Ponga un nombre de alumno"} << "txtApe";
        QTest::newRow("both dates wrong")
            << "Gil" << "Eva" << "31/02/2020" << "15/__/____"
            << QStringList{"Ponga una fecha de nacimiento correcta", "Ponga una fecha de matrícula correcta"}
            << "mskFecMat";
        QTest::newRow("all three")
            << "" << "" << "1/1/20" << "32/01/2020"
            << QStringList{"Ponga un nombre de alumno", "Ponga una fecha de nacimiento correcta",
                           "Ponga una fecha de matrícula correcta"}
            << "mskFecMat";
        QTest::newRow("blanks are a name") << " " << "" << "29/02/2024" << "" << QStringList{} << "";
    }
    void checksInOrder()
    {
        QFETCH(QString, ape);
        QFETCH(QString, nom);
        QFETCH(QString, nac);
        QFETCH(QString, mat);
        QFETCH(QStringList, expected);
        QFETCH(QString, focus);
        TestYear y;
        QVERIFY(y.ok());
        auto f = open(0);
        QApplication::setActiveWindow(f.get());
        f->txtApe->setText(ape);
        f->txtNom->setText(nom);
        f->mskFecNac->setText(nac);
        f->mskFecMat->setText(mat);
        RecordMessages(messages);
        const bool saved = f->Guardar();
        QCOMPARE(messages, expected);
        QCOMPARE(saved, expected.isEmpty());
        QCOMPARE(count(), expected.isEmpty() ? 1 : 0);
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    void uniqueNameIgnoresCase()
    {
        TestYear y;
        QVERIFY(y.ok());
        seed(y);
        // New student: "GilA" + "na" is the identity "GilAna" of Gil, Ana, in another case too.
        {
            auto f = open(0);
            QCOMPARE(f->Id, 3);
            f->txtApe->setText("GILA");
            f->txtNom->setText("na");
            RecordMessages(messages);
            QVERIFY(!f->Guardar());
            QCOMPARE(messages, QStringList{"Este nombre de alumno ya existe. Ponga otro"});
            QCOMPARE(count(), 2);
        }
        // Edit: correcting only the letter case of the student's own name passes.
        StudentCursor list{{2, 1}, 1};
        auto f = open(1, 1, &list);
        QCOMPARE(f->txtApe->text(), QStringLiteral("Gil"));
        QCOMPARE(list.pos, 1);
        f->txtApe->setText("GIL");
        f->txtNom->setText("ana");
        RecordMessages(messages);
        QVERIFY(f->Guardar());
        QVERIFY(messages.isEmpty());
        QCOMPARE(SelectValue("SELECT Ape || Nom FROM tblAlumnos WHERE Id = 1").toString(), QStringLiteral("GILana"));
        // Taking another student's identity is refused and the stored names come back.
        f->txtApe->setText("lópez");
        f->txtNom->setText("XOÁN");
        f->txtDir->setText("Rúa Nova");
        QVERIFY(!f->Guardar());
        QCOMPARE(messages, QStringList{"Este nombre de alumno ya existe. Ponga otro"});
        QCOMPARE(f->txtApe->text(), QStringLiteral("GIL"));
        QCOMPARE(f->txtNom->text(), QStringLiteral("ana"));
        QCOMPARE(f->txtDir->text(), QStringLiteral("Rúa Nova"));
        QCOMPARE(SelectValue("SELECT Dir FROM tblAlumnos WHERE Id = 1").toString(), QString());
    }

    void newStudentSavedTwice()
    {
        TestYear y;
        QVERIFY(y.ok());
        seed(y);
        auto f = open(0);
        QCOMPARE(f->Id, 3);
        f->txtApe->setText("Castro");
        f->txtNom->setText("Iria");
        f->mskFecNac->setText("05/06/2013");
        f->cmbGrupo->setCurrentIndex(2); // "1º ESO A" of group 3, stored as itself
        RecordMessages(messages);
        QVERIFY(f->Guardar());
        QCOMPARE(f->Estado, quint8(1));
        f->txtPob->setText("Lugo");
        QVERIFY(f->Guardar());
        QVERIFY(messages.isEmpty());
        QCOMPARE(count(), 3);
        const ResultSet rs = Select("SELECT Ape, Nom, FecNac, Grupo, Pob, Foto FROM tblAlumnos WHERE Id = 3");
        QCOMPARE(rs.value(0, "Ape").toString(), QStringLiteral("Castro"));
        QCOMPARE(rs.value(0, "FecNac").toString(), QStringLiteral("2013-06-05"));
        QCOMPARE(rs.value(0, "Grupo").toInt(), 3);
        QCOMPARE(rs.value(0, "Pob").toString(), QStringLiteral("Lugo"));
        // A cleared date and no group are stored empty.
        f->mskFecNac->setText("");
        f->cmbGrupo->setCurrentIndex(-1);
        QVERIFY(f->Guardar());
        QVERIFY(SelectValue("SELECT FecNac FROM tblAlumnos WHERE Id = 3").isNull());
        QVERIFY(SelectValue("SELECT Grupo FROM tblAlumnos WHERE Id = 3").isNull());
    }

    // An imported student with the largest key a key can be: the next new
    // student takes the smallest free key instead of wrapping to a negative one.
    void newKeyAfterTheLargestKey()
    {
        TestYear y;
        QVERIFY(y.ok());
        const ImportResult r = ImportarAlumnos("1#Abad#Ana#\r\n2#Bao#Bea#\r\n2147483647#Cid#Carla#\r\n", 0);
        QCOMPARE(r.added, 3);
        RecordMessages(messages);
        for (int expected : {3, 4}) {
            auto f = open(0);
            QCOMPARE(f->Id, expected);
            f->txtApe->setText(QStringLiteral("Nova %1").arg(expected));
            f->txtNom->setText("Ana");
            QVERIFY(f->Guardar());
        }
        QVERIFY(messages.isEmpty());
        QCOMPARE(count("Id IN (3, 4)"), 2);
        QCOMPARE(count("Id < 1"), 0);
    }

    void loadsFieldsAndGroup()
    {
        TestYear y;
        QVERIFY(y.ok());
        seed(y);
        y.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (3, 'Sen', 'Grupo', 99)");
        StudentCursor list{{1, 2, 3}, 0};
        auto f = open(1, 1, &list);
        QCOMPARE(f->mskFecNac->text(), QStringLiteral("04/03/2012"));
        QCOMPARE(f->cmbGrupo->currentText(), QStringLiteral("1º ESO B"));
        QCOMPARE(f->cmbGrupo->count(), 3);
        // A student whose group row is gone loads with no group chosen.
        list.pos = 0;
        auto g = open(1, 3, &list);
        QCOMPARE(list.pos, 2);
        QCOMPARE(g->cmbGrupo->currentIndex(), -1);

        // A student of group 3, whose label "1º ESO A" group 1 shares, stays
        // in group 3 when only his phone changes.
        y.exec("UPDATE tblAlumnos SET Grupo = 3 WHERE Id = 2");
        list.pos = 0;
        auto h = open(1, 2, &list);
        QCOMPARE(h->cmbGrupo->currentText(), QStringLiteral("1º ESO A"));
        h->txtTelPai->setText("981000000");
        QVERIFY(h->Guardar());
        QCOMPARE(SelectValue("SELECT Grupo FROM tblAlumnos WHERE Id = 2").toInt(), 3);
        QCOMPARE(SelectValue("SELECT TelPai FROM tblAlumnos WHERE Id = 2").toString(), QStringLiteral("981000000"));
    }

    void photo()
    {
        TestYear y;
        QVERIFY(y.ok());
        seed(y);
        const QString missing = y.root() + "/fotos/no está.jpg";
        y.exec("UPDATE tblAlumnos SET Foto = ? WHERE Id = 1", {missing});
        StudentCursor list{{1, 2}, 0};
        auto f = open(1, 1, &list);
        // A missing file: no picture, and saving keeps the path.
        QVERIFY(f->imgFoto->pixmap().isNull());
        QVERIFY(f->Guardar());
        QCOMPARE(SelectValue("SELECT Foto FROM tblAlumnos WHERE Id = 1").toString(), missing);

        // Double-click chooses a picture; it is shown and reaches the table only on saving.
        const QString png = y.root() + "/cara.png";
        QImage img(40, 60, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(png));
        QString offered;
        SetFileChooser([&](FileChoice, const QString &, const QString &) { return png; });
        QTest::mouseDClick(f->imgFoto, Qt::LeftButton);
        QVERIFY(!f->imgFoto->pixmap().isNull());
        QCOMPARE(f->photoPath(), png);
        QCOMPARE(SelectValue("SELECT Foto FROM tblAlumnos WHERE Id = 1").toString(), missing);
        // Cancelling the dialog keeps the chosen photo.
        SetFileChooser([&](FileChoice, const QString &, const QString &) { return QString(); });
        QTest::mouseDClick(f->imgFoto, Qt::LeftButton);
        QCOMPARE(f->photoPath(), png);
        QVERIFY(f->Guardar());
        QCOMPARE(SelectValue("SELECT Foto FROM tblAlumnos WHERE Id = 1").toString(), png);
    }

    void consultation()
    {
        TestYear y;
        QVERIFY(y.ok());
        seed(y);
        StudentCursor list{{1, 2}, 0};
        auto f = open(2, 2, &list);
        QCOMPARE(list.pos, 1);
        QCOMPARE(f->sstDatos->currentWidget(), f->tabNotas);
        QVERIFY(!f->cmdAceptar->isEnabled());
        QVERIFY(!f->cmdCancelar->isEnabled());
        QTest::keyClick(f.get(), Qt::Key_Escape);
        QVERIFY(f->isVisible());
        f->txtNom->setText("Outro");
        RecordMessages(messages);
        QVERIFY(!f->Guardar());
        QCOMPARE(SelectValue("SELECT Nom FROM tblAlumnos WHERE Id = 2").toString(), QStringLiteral("Xoán"));
        // Esc in an edit closes without saving.
        auto g = open(1, 1, &list);
        g->txtNom->setText("Outra");
        QTest::keyClick(g.get(), Qt::Key_Escape);
        QVERIFY(!g->isVisible());
        QCOMPARE(SelectValue("SELECT Nom FROM tblAlumnos WHERE Id = 1").toString(), QStringLiteral("Ana"));
    }

    void cursorMoves()
    {
        StudentCursor c{{5, 6, 7}, -1};
        QVERIFY(!c.findForward(6)); // no current row: nothing moves
        QCOMPARE(c.pos, -1);
        c.moveFirst();
        QVERIFY(c.findForward(6));
        QCOMPARE(c.current(), 6);
        QVERIFY(!c.findForward(5)); // forward only: ends past the last row
        QVERIFY(!c.hasCurrent());
        QVERIFY(!c.moveNext());     // still no current row, no failure
        QVERIFY(c.movePrevious());  // from past the end to the last row
        QCOMPARE(c.current(), 7);
        QVERIFY(!c.moveNext());
        QCOMPARE(c.current(), 7);
        c.moveFirst();
        QVERIFY(!c.movePrevious());
        QCOMPARE(c.current(), 5);
    }
};

QTEST_MAIN(TestStudentRecord)
#include "tst_studentrecord.moc"
