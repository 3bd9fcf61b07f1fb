/*
 * Lists the rubric activities of task IdTarea in a six-column grid (row number, hidden key,
 * number, description, percentage, maximum) and opens the activity record, the template copy and
 * the chart from it. CargarDatos rebuilds the grid from tblTareasRubrica; an empty rubric leaves
 * zero columns, which editar, borrar and Redimensionar test for. editar and plantilla set tag to A
 * and reload after their child closes, so the activation that follows returns early; nuevo and
 * grafico leave the tag, so that activation reloads instead.
 */
#include "marks/frmTareasRubrica.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "base/Globals.h"
#include "data/Database.h"
#include "data/Numbers.h"
#include "marks/RubricGrid.h"
#include "marks/frmGraficoRubrica.h"
#include "marks/frmRubricas.h"
#include "marks/frmTareasRubricaActividad.h"
#include "ui/CatalogRecord.h"
#include "ui/Colors.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

frmTareasRubrica::frmTareasRubrica(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmTareasRubrica"));
    setWindowTitle(QStringLiteral("Rúbrica de tarea"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setSizeGripEnabled(true);

    cmdNovo = new PictureButton(QStringLiteral("cmdNovo"), QStringLiteral("&Nuevo"), QStringLiteral("nuevo"), this);
    cmdEditar = new PictureButton(QStringLiteral("cmdEditar"), QStringLiteral("&Editar"), QStringLiteral("editar"), this);
    cmdBorrar = new PictureButton(QStringLiteral("cmdBorrar"), QStringLiteral("&Borrar"), QStringLiteral("borrar"), this);
    cmdPlantilla = new PictureButton(QStringLiteral("cmdPlantilla"), QStringLiteral("Cargar &Plantilla"),
                                     QStringLiteral("copiar"), this);
    cmdGrafico = new PictureButton(QStringLiteral("cmdGrafico"), QStringLiteral("&Gráfico"), QStringLiteral("graficos"), this);
    lblCabecera = new QLabel(this);
    lblCabecera->setObjectName(QStringLiteral("lblCabecera"));
    lblCabecera->setAutoFillBackground(true);
    lblCabecera->setFixedHeight(Twips(375));
    {
        QFont f = lblCabecera->font();
        f.setBold(true);
        lblCabecera->setFont(f);
    }
    mshDatos = new Grid(this);
    mshDatos->setObjectName(QStringLiteral("mshDatos"));
    mshDatos->InitMouseWheel();

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    for (PictureButton *b : {cmdNovo, cmdEditar, cmdBorrar, cmdPlantilla, cmdGrafico})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(120), Twips(120), Twips(230), Twips(120));
    v->addLayout(buttons);
    v->addWidget(lblCabecera);
    v->addWidget(mshDatos, 1);

    // No closing button: the title-bar close ends the window; Esc does nothing.
    setEscapeAction([] {});

    connect(cmdNovo, &QAbstractButton::clicked, this, &frmTareasRubrica::nuevo);
    connect(cmdEditar, &QAbstractButton::clicked, this, &frmTareasRubrica::editar);
    connect(cmdBorrar, &QAbstractButton::clicked, this, &frmTareasRubrica::borrar);
    connect(cmdPlantilla, &QAbstractButton::clicked, this, &frmTareasRubrica::plantilla);
    connect(cmdGrafico, &QAbstractButton::clicked, this, &frmTareasRubrica::grafico);
    connect(mshDatos, &QTableWidget::cellDoubleClicked, this, [this] { editar(); });

    resize(Twips(11000), Twips(6600));
}

void frmTareasRubrica::setCabecera(const QString &text)
{
    lblCabecera->setText(text);
}

QString frmTareasRubrica::cabecera() const
{
    // The header is read back from the label, so the template window gets exactly the text the
    // task list set.
    return lblCabecera->text();
}

void frmTareasRubrica::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    Redimensionar();
}

void frmTareasRubrica::Redimensionar()
{
    QPalette p = lblCabecera->palette();
    p.setColor(QPalette::Window, SecondColor());
    lblCabecera->setPalette(p);
    // An empty rubric has zero columns, so only the header colour is set.
    if (mshDatos->columnCount() < 6)
        return;
    mshDatos->setColumnWidthTwips(0, 500);
    mshDatos->setColumnWidthTwips(1, 0);
    mshDatos->setColumnWidthTwips(2, 500);
    // The description takes 70% of the grid's pixel width, not the viewport's, and at least 1
    // pixel; e.g. a 700-pixel grid gives it 490. Column 1, the key, stays at zero width.
    mshDatos->setColumnWidth(3, qMax(1, int(std::lround(0.7 * mshDatos->width()))));
    mshDatos->setColumnWidthTwips(4, 600);
    mshDatos->setColumnWidthTwips(5, 600);
}

void frmTareasRubrica::activate()
{
    if (consumeEditTag())
        return;
    CargarDatos();
}

void frmTareasRubrica::CargarDatos()
{
    mshDatos->setUpdatesEnabled(false);
    // Dropping to zero columns first means a failed or empty query leaves an empty grid rather
    // than the previous rubric.
    mshDatos->setColumns(0);
    RunDb(this, [this] {
        const ResultSet rs = Select(QStringLiteral("SELECT Id, Num, Des, Por, Max FROM tblTareasRubrica "
                                                   "WHERE IdTarea = ?")
                                        + QLatin1String(kRubricOrder),
                                    {IdTarea});
        if (rs.isEmpty())
            return; // no rows, no columns, no headers
        mshDatos->setColumns(6);
        mshDatos->setHeaders({QString(), QString(), QStringLiteral("Nº"), QStringLiteral("Descripción"),
                              QStringLiteral("% Valor"), QStringLiteral("Max. Valor")});
        mshDatos->setDataRows(rs.size());
        for (int r = 0; r < rs.size(); ++r) {
            // Result column c goes to grid column c + 1; column 1 holds the activity key that
            // editar and borrar read back.
            mshDatos->setText(r, 1, PlainText(rs.value(r, 0)));
            mshDatos->setText(r, 2, PlainText(rs.value(r, 1)));
            mshDatos->setText(r, 3, PlainText(rs.value(r, 2)));
            mshDatos->setText(r, 4, FormatShort(rs.value(r, 3)));
            mshDatos->setText(r, 5, PlainText(rs.value(r, 4)));
        }
        mshDatos->numberRows(0);
        for (int c : {2, 3})
            AlignRubricColumn(mshDatos, c, Qt::AlignLeft | Qt::AlignVCenter);
        for (int c : {4, 5})
            AlignRubricColumn(mshDatos, c, Qt::AlignCenter);
        mshDatos->applyZebra(1);
        // Redimensionar runs inside the lambda because the six columns exist only after a
        // non-empty result.
        Redimensionar();
        mshDatos->setCurrentCellQuietly(0, 2);
    });
    // Painting resumes whether the query succeeded, failed or returned nothing.
    mshDatos->setUpdatesEnabled(true);
}

void frmTareasRubrica::nuevo()
{
    frmTareasRubricaActividad w(this);
    w.Estado = RecordForm::Nuevo;
    w.IdTarea = IdTarea;
    w.setWindowTitle(QStringLiteral("Actividade Nova"));
    OpenModal(this, &w); // the tag is untouched: the list reloads
}

void frmTareasRubrica::editar()
{
    const int row = mshDatos->currentRow();
    if (row < 0 || mshDatos->columnCount() < 6)
        return;
    // gFila keeps the edited row 1-based; it is turned back into a 0-based row for ShowRowAtTop
    // after the reload.
    gFila = row + 1;
    tag = QStringLiteral("A");
    {
        frmTareasRubricaActividad w(this);
        w.Estado = RecordForm::Modificar;
        w.IdTarea = IdTarea;
        // The key comes from hidden column 1, and the title from the number in column 2.
        w.Id = mshDatos->text(row, 1).toInt();
        w.setWindowTitle(QStringLiteral("Modificando actividade nº  ") + mshDatos->text(row, 2).toUpper());
        OpenModal(this, &w);
    }
    // The inner block has already destroyed the record window, so the reload runs after it has
    // closed.
    CargarDatos();
    // The row at the same position, whichever activity it now holds.
    if (mshDatos->currentRow() >= 0)
        ShowRowAtTop(mshDatos, gFila - 1, 1, 2);
}

void frmTareasRubrica::borrar()
{
    const int row = mshDatos->currentRow();
    // Fewer than six columns means the grid shows no rubric, so there is nothing to delete.
    if (row < 0 || mshDatos->columnCount() < 6)
        return;
    const int key = mshDatos->text(row, 1).toInt();
    if (!AskYesNo(this, QStringLiteral("¿Borrar a actividade nº ") + mshDatos->text(row, 2) + QStringLiteral("?")))
        return;
    const bool ok = RunDb(this, [key] {
        // The values given for it go with it: a later activity may get its key.
        Transaction tx;
        // The activity's marks are deleted before the activity, both inside one transaction that
        // is committed after both statements.
        Execute(QStringLiteral("DELETE FROM tblNotasRubrica WHERE IdActividad = ?"), {key});
        Execute(QStringLiteral("DELETE FROM tblTareasRubrica WHERE Id = ?"), {key});
        tx.commit();
    });
    // On failure the grid is not reloaded and no notice is shown.
    if (!ok)
        return;
    CargarDatos();
    ShowNotice(this, QStringLiteral("PROCESO FINALIZADO"));
}

void frmTareasRubrica::plantilla()
{
    // Tag A makes the activation after the template window return early; the reload below shows
    // any activities copied in.
    tag = QStringLiteral("A");
    {
        frmRubricas w(this);
        w.IdTarea = IdTarea;
        w.Cabecera = cabecera();
        w.TipoTarea = TipoTarea;
        OpenModal(this, &w);
    }
    CargarDatos();
}

void frmTareasRubrica::grafico()
{
    frmGraficoRubrica w(this);
    w.IdTarea = IdTarea;
    OpenModal(this, &w); // the tag is untouched: the list reloads
}
