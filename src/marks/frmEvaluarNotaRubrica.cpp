/*
 * Shows the rubric of one task against one student's stored mark and turns the values into a mark.
 * CargarDatos fills the grid with one row per activity, holding the student's value and the points
 * it earns, and shows their total in lblNota. A click or Space toggles the cross in the last
 * column, and lblNotaParcial sums the crossed points; Delete clears every cross. A double click or
 * Enter opens the value dialog and updates that row. Closing through reject runs alCerrar once,
 * and alCerrar sets the text that notaNueva hands back.
 */
#include "marks/frmEvaluarNotaRubrica.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Numbers.h"
#include "marks/RubricGrid.h"
#include "marks/RubricSum.h"
#include "marks/frmEvaluarNotaRubricaValor.h"
#include "ui/CatalogRecord.h"
#include "ui/Colors.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

namespace {
// A cell read as a whole number, 0 when it holds no number (or a negative
// one). Never narrowed to a byte: a maximum of 300 is 300, not 44.
int wholeOf(const QString &text)
{
    const auto v = ParseWhole(text);
    return v ? int(std::clamp<qint64>(*v, 0, std::numeric_limits<int>::max())) : 0;
}

// The frame paints its own background, so the palette colour Redimensionar sets on it is shown.
QFrame *band(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setAutoFillBackground(true);
    return f;
}
} // namespace

frmEvaluarNotaRubrica::frmEvaluarNotaRubrica(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmEvaluarNotaRubrica"));
    setWindowTitle(QStringLiteral("Rúbrica de nota"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setSizeGripEnabled(true);

    shpCabeceira = band(this, "shpCabeceira");
    shpCabeceira2 = band(this, "shpCabeceira2");
    lblTarea = new QLabel(shpCabeceira);
    lblTarea->setObjectName(QStringLiteral("lblTarea"));
    lblAlumno = new QLabel(shpCabeceira);
    lblAlumno->setObjectName(QStringLiteral("lblAlumno"));
    lblNota = new QLabel(QStringLiteral("0"), shpCabeceira2);
    lblNota->setObjectName(QStringLiteral("lblNota"));
    lblNotaParcial = new QLabel(QStringLiteral("0"), shpCabeceira2);
    lblNotaParcial->setObjectName(QStringLiteral("lblNotaParcial"));
    // All four labels are bold; the mark and the partial sum are drawn at 1.8 times the font size.
    for (QLabel *l : {lblTarea, lblAlumno, lblNota, lblNotaParcial}) {
        QFont f = l->font();
        f.setBold(true);
        if (l == lblNota || l == lblNotaParcial)
            f.setPointSizeF(f.pointSizeF() * 1.8);
        l->setFont(f);
    }
    lblNota->setAlignment(Qt::AlignCenter);
    lblNotaParcial->setAlignment(Qt::AlignCenter);
    auto *left = new QVBoxLayout(shpCabeceira);
    left->addWidget(lblTarea);
    left->addWidget(lblAlumno);
    auto *right = new QHBoxLayout(shpCabeceira2);
    right->addWidget(lblNota);
    right->addWidget(lblNotaParcial);

    mshDatos = new Grid(this);
    mshDatos->setObjectName(QStringLiteral("mshDatos"));
    mshDatos->InitMouseWheel();
    // Space, Delete and Enter on the grid go through eventFilter first.
    mshDatos->installEventFilter(this);

    auto *bands = new QHBoxLayout;
    // Task and student take six parts of the width, the two sums four.
    bands->addWidget(shpCabeceira, 6);
    bands->addWidget(shpCabeceira2, 4);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(120), Twips(120), Twips(230), Twips(120));
    v->addLayout(bands);
    v->addWidget(mshDatos, 1);

    // No buttons: Esc and the close box end the window through reject().
    setEscapeAction([this] { reject(); });
    connect(mshDatos, &QTableWidget::cellClicked, this, [this](int row) {
        if (!m_inDoubleClick)
            marcar(row);
    });
    connect(mshDatos, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        // The first click of the pair has toggled the cross; the second
        // does not. The dialog opens once the pair is over.
        m_inDoubleClick = true;
        // The flag stays set until this zero-delay timer runs after the pending events of the
        // pair, so a click delivered inside the pair toggles nothing.
        QTimer::singleShot(0, this, [this, row] {
            valorar(row);
            m_inDoubleClick = false;
        });
    });
    resize(Twips(13000), Twips(7000));
}

void frmEvaluarNotaRubrica::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    Redimensionar();
}

void frmEvaluarNotaRubrica::Redimensionar()
{
    // The bands are repainted on every resize, before the column check, so they get the colour
    // even when the grid is empty.
    for (QFrame *f : {shpCabeceira, shpCabeceira2}) {
        QPalette p = f->palette();
        p.setColor(QPalette::Window, SecondColor());
        f->setPalette(p);
    }
    // Fewer than ten columns means CargarDatos found no activities, so there is nothing to size.
    if (mshDatos->columnCount() < 10)
        return;
    const int w = mshDatos->width();
    // Column 0 holds the activity key and is hidden at width 0; column 9, the cross, keeps its own
    // width.
    mshDatos->setColumnWidthTwips(0, 0);
    mshDatos->setColumnWidthTwips(1, 500);
    mshDatos->setColumnWidthTwips(2, 600);
    // Description and criterion share 60% of the grid's width, at least one pixel each: a
    // 1000-pixel grid gives 300 to each.
    mshDatos->setColumnWidth(3, qMax(1, int(std::lround(0.3 * w))));
    mshDatos->setColumnWidth(4, qMax(1, int(std::lround(0.3 * w))));
    mshDatos->setColumnWidthTwips(5, 800);
    mshDatos->setColumnWidthTwips(6, 900);
    mshDatos->setColumnWidthTwips(7, 600);
    mshDatos->setColumnWidthTwips(8, 600);
}

void frmEvaluarNotaRubrica::activate()
{
    // When consumeEditTag gives true the window returns without reloading, so the grid, its
    // crosses and both sums stay as they are.
    if (consumeEditTag())
        return;
    lblTarea->setText(DesTarea);
    lblAlumno->setText(Alumno);
    CargarDatos();
}

void frmEvaluarNotaRubrica::CargarDatos()
{
    // Painting is off while the grid is rebuilt. The columns are cleared first, so an empty rubric
    // leaves no old rows behind.
    mshDatos->setUpdatesEnabled(false);
    mshDatos->setColumns(0);
    RunDb(this, [this] {
        // The student's value for each activity comes with it (0 when none).
        const ResultSet rs = Select(
            QStringLiteral("SELECT tblTareasRubrica.Id, tblTareasRubrica.Num, tblTareasRubrica.Des, tblTareasRubrica.Cri, "
                           "tblTareasRubrica.Por, tblTareasRubrica.Max, "
                           "(SELECT tblNotasRubrica.Valor FROM tblNotasRubrica WHERE tblNotasRubrica.IdNota = ? "
                           "AND tblNotasRubrica.IdActividad = tblTareasRubrica.Id ORDER BY tblNotasRubrica.Id LIMIT 1) "
                           "FROM tblTareasRubrica WHERE tblTareasRubrica.IdTarea = ?")
                + QLatin1String(kRubricOrder),
            {IdNota, IdTarea});
        if (rs.isEmpty())
            return; // no rows, no columns; lblNota keeps its text
        // Columns: 0 the key, 1 the row number, 2 to 6 the activity, 7 the value, 8 the points, 9
        // the cross.
        mshDatos->setColumns(10);
        mshDatos->setFixedColumns(2);
        mshDatos->setHeaders({QString(), QString(), QStringLiteral("Nº"), QStringLiteral("Descripción"),
                              QStringLiteral("Criterio"), QStringLiteral("% Valor"), QStringLiteral("Max. Valor"),
                              QStringLiteral("Valor"), QStringLiteral("Ptos"), QStringLiteral("Marcar")});
        mshDatos->setDataRows(rs.size());
        for (int r = 0; r < rs.size(); ++r) {
            const float por = rs.value(r, 4).toFloat();
            const int max = rs.value(r, 5).toInt();
            // A missing value reads as 0, and the points are worked out for 0.
            const int valor = rs.value(r, 6).isNull() ? 0 : rs.value(r, 6).toInt();
            mshDatos->setText(r, 0, PlainText(rs.value(r, 0)));
            mshDatos->setText(r, 2, PlainText(rs.value(r, 1)));
            mshDatos->setText(r, 3, PlainText(rs.value(r, 2)));
            mshDatos->setText(r, 4, PlainText(rs.value(r, 3)));
            mshDatos->setText(r, 5, FormatShort(rs.value(r, 4)));
            mshDatos->setText(r, 6, PlainText(rs.value(r, 5)));
            mshDatos->setText(r, 7, QString::number(valor));
            // The points come from the percentage, the maximum, the value and the task's top mark
            // through fNotaPonderada.
            mshDatos->setText(r, 8, FormatShort(fNotaPonderada(por, max, valor, NotaMaxTarea)));
        }
        mshDatos->numberRows(1);
        for (int c = 2; c <= 4; ++c)
            AlignRubricColumn(mshDatos, c, Qt::AlignLeft | Qt::AlignVCenter);
        for (int c = 5; c <= 9; ++c)
            AlignRubricColumn(mshDatos, c, Qt::AlignCenter);
        mshDatos->applyZebra(2);
        Redimensionar();
        mshDatos->setCurrentCellQuietly(0, 2);
        // The total is summed from the grid just filled, not read from the database.
        lblNota->setText(FormatShort(fSumaRubrica(mshDatos)));
    });
    mshDatos->setUpdatesEnabled(true);
}

float frmEvaluarNotaRubrica::fSumaMarcadas() const
{
    float total = 0.0f;
    // Only rows crossed with "X" count, and an unreadable points cell adds 0. With points 2.5 and
    // 1.25 crossed and 3 not crossed, the sum is 3.75.
    for (int r = 0; r < mshDatos->rowCount(); ++r)
        if (mshDatos->text(r, 9) == QLatin1String("X"))
            total = float(total + float(ParseDecimal(mshDatos->text(r, 8)).value_or(0.0)));
    return total;
}

void frmEvaluarNotaRubrica::marcar(int row)
{
    // Guarded because a grid without activities has no column 9, and currentRow can be -1.
    if (row < 0 || row >= mshDatos->rowCount() || mshDatos->columnCount() < 10)
        return;
    mshDatos->setText(row, 9, mshDatos->text(row, 9) == QLatin1String("X") ? QString() : QStringLiteral("X"));
    // The partial sum is rounded as shown before it is formatted.
    lblNotaParcial->setText(FormatMark(RoundAsShown(fSumaMarcadas())));
}

void frmEvaluarNotaRubrica::LimparMarcas()
{
    if (mshDatos->columnCount() < 10)
        return;
    for (int r = 0; r < mshDatos->rowCount(); ++r)
        mshDatos->setText(r, 9, QString());
    // The partial label is emptied, not set back to "0".
    lblNotaParcial->clear();
}

void frmEvaluarNotaRubrica::valorar(int row)
{
    if (row < 0 || row >= mshDatos->rowCount() || mshDatos->columnCount() < 10)
        return;
    // The tag is set to "A" before the value dialog opens, as the mark dialog does before the
    // rubric window.
    tag = QStringLiteral("A");
    frmEvaluarNotaRubricaValor d(this);
    d.IdNota = IdNota;
    d.IdActi = mshDatos->text(row, 0).toInt();
    d.Num = mshDatos->text(row, 2);
    d.Des = mshDatos->text(row, 3);
    d.Cri = mshDatos->text(row, 4);
    // Maximum and value are read as whole numbers, 0 when the cell holds none.
    d.Max = wholeOf(mshDatos->text(row, 6));
    d.Valor = wholeOf(mshDatos->text(row, 7));
    // A cancelled dialog leaves the row and both labels as they were.
    if (OpenModal(this, &d) != QDialog::Accepted)
        return;
    // The row shows the stored value at once; crosses stay, and the partial
    // sum waits for the next click.
    const int valor = d.valorGuardado();
    // An unreadable percentage counts as 0.
    const float por = float(ParseDecimal(mshDatos->text(row, 5)).value_or(0.0));
    mshDatos->setText(row, 7, QString::number(valor));
    // The points are recomputed from the row's maximum and the stored value, and the total label
    // follows them.
    mshDatos->setText(row, 8, FormatShort(fNotaPonderada(por, wholeOf(mshDatos->text(row, 6)), valor, NotaMaxTarea)));
    lblNota->setText(FormatShort(fSumaRubrica(mshDatos)));
}

bool frmEvaluarNotaRubrica::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the grid are taken. Each of the three keys is consumed, so the grid does
    // not act on it as well; other keys go on to Form.
    if (watched == mshDatos && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Space:
            marcar(mshDatos->currentRow());
            return true;
        case Qt::Key_Delete:
            LimparMarcas();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            valorar(mshDatos->currentRow());
            return true;
        default:
            break;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmEvaluarNotaRubrica::alCerrar()
{
    // A second call returns at once, so the teacher is asked at most once.
    if (m_closed)
        return;
    m_closed = true;
    const float total = fSumaRubrica(mshDatos);
    // A Nota that is empty or not a number reads as 0.
    const double mark = ParseDecimal(Nota).value_or(0.0);
    // With mark 0 the total is taken without asking. Otherwise the question defaults to No, and
    // only Yes sets the answer: with Nota "7" and No, notaNueva stays empty.
    if (mark == 0
        || AskYesNo(this, QStringLiteral("Actualizar a nota?"), {}, QMessageBox::Information, QMessageBox::No))
        m_answer = RubricMarkText(total);
}

void frmEvaluarNotaRubrica::reject()
{
    // alCerrar runs before the window closes, so m_answer is already set when OpenModal returns in
    // the mark dialog.
    alCerrar();
    Form::reject();
}
