/*
 * Holds the list window shared by the catalogs. A subclass builds it and calls setup with its
 * description. After that the list reads the query into m_rows, draws the grid from the column
 * descriptions, opens the record window for new and edited rows, and deletes a row by key after
 * asking. Data row r of the grid is always row r of m_rows, and selectedRow depends on that.
 * Editar sets tag "A" so that the activation after the record closes is consumed and Editar does
 * its own reload; Nuevo sets no tag, so activation reloads.
 */
#include "ui/CatalogList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "base/Globals.h"
#include "data/Schema.h"
#include "ui/CatalogRecord.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

CatalogList::CatalogList(const QString &objectName, QWidget *parent) : Form(parent)
{
    setObjectName(objectName);
    cmdNovo = new PictureButton(QStringLiteral("cmdNovo"), QStringLiteral("&Nuevo"), QStringLiteral("nuevo"), this);
    cmdEditar = new PictureButton(QStringLiteral("cmdEditar"), QStringLiteral("&Editar"), QStringLiteral("editar"), this);
    cmdBorrar = new PictureButton(QStringLiteral("cmdBorrar"), QStringLiteral("&Borrar"), QStringLiteral("borrar"), this);
    mshDatos = new Grid(this);
    mshDatos->setObjectName(QStringLiteral("mshDatos"));

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Twips(80));
    buttons->addWidget(cmdNovo);
    buttons->addWidget(cmdEditar);
    buttons->addWidget(cmdBorrar);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    layout->setSpacing(Twips(80));
    layout->addLayout(buttons);
    layout->addWidget(mshDatos, 1);

    connect(cmdNovo, &QAbstractButton::clicked, this, &CatalogList::Nuevo);
    connect(cmdEditar, &QAbstractButton::clicked, this, &CatalogList::Editar);
    connect(cmdBorrar, &QAbstractButton::clicked, this, &CatalogList::Borrar);
    // A double click does the same as "&Editar".
    connect(mshDatos, &QTableWidget::cellDoubleClicked, this, [this] { Editar(); });
}

void CatalogList::setup(const CatalogListSetup &setup)
{
    // The stored copy gets a column 0 added: the hidden key (width 0) or an empty 500-twip column.
    // The catalog's own columns therefore start at column 1.
    m_setup = setup;
    // Column 0 is the narrow fixed column, empty unless it holds the hidden key.
    if (setup.keyInColumn0)
        m_setup.columns.prepend({QStringLiteral("Id"), QString(), 0});
    else
        m_setup.columns.prepend({QString(), QString(), 500});
    setWindowTitle(setup.caption);
    mshDatos->setMinimumSize(Twips(setup.grid.width()), Twips(setup.grid.height()));
    if (setup.mouseWheel)
        mshDatos->InitMouseWheel();

    // The tab order is chained pairwise, and focus starts on the first widget in that order.
    QList<QWidget *> order{cmdNovo, cmdEditar, cmdBorrar, mshDatos};
    if (setup.deleteFirstInFocus)
        order = {cmdBorrar, cmdEditar, cmdNovo, mshDatos};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    order.first()->setFocus();

    // The layout is activated so that minimumSizeHint reflects the widgets. The fixed size is the
    // requested client size, grown wherever the layout needs more.
    layout()->activate();
    const QSize client(Twips(setup.client.width()), Twips(setup.client.height()));
    setFixedSize(client.expandedTo(minimumSizeHint()));
    CentreOnScreen(this);
}

void CatalogList::activate()
{
    // Back from an edit the list reloads and finds the row itself (Editar).
    if (!consumeEditTag())
        AbrirDatos();
}

void CatalogList::AbrirDatos()
{
    // A failed read leaves an empty result, so the grid shows its empty state and not stale rows.
    if (!RunDb(this, [this] { m_rows = Select(m_setup.query); }))
        m_rows = ResultSet();
    FormatearGrid();
}

void CatalogList::FormatearGrid()
{
    Grid *g = mshDatos;
    g->setUpdatesEnabled(false);
    const auto &cols = m_setup.columns;
    if (m_rows.isEmpty() && m_setup.emptyGivesNoGrid) {
        g->setColumns(0);
        g->setUpdatesEnabled(true);
        return;
    }
    g->setColumns(int(cols.size()));
    g->setFixedColumns(m_setup.fixedColumns);
    for (int c = 0; c < cols.size(); ++c)
        g->setColumnWidthTwips(c, cols[c].width);

    if (m_rows.isEmpty()) {
        // One blank row under a blank header: nothing to edit or delete.
        g->setHeaders(QStringList(cols.size(), QString()));
        g->setDataRows(1);
        g->setUpdatesEnabled(true);
        return;
    }

    QStringList headers;
    for (const CatalogColumn &col : cols)
        headers << col.header;
    g->setHeaders(headers);
    for (int c = 0; c < cols.size(); ++c)
        if (QTableWidgetItem *h = g->horizontalHeaderItem(c))
            h->setTextAlignment(cols[c].alignment);

    g->setDataRows(m_rows.size());
    // Column 0 is filled only when it holds the key; otherwise it stays empty. The number column
    // is skipped here and filled by numberRows.
    for (int c = m_setup.keyInColumn0 ? 0 : 1; c < cols.size(); ++c) {
        if (c == m_setup.numberColumn)
            continue;
        // A field the query lacks gives index -1, and its cells show blank.
        const int field = m_rows.column(cols[c].field);
        for (int r = 0; r < m_rows.size(); ++r) {
            const QVariant v = field >= 0 ? m_rows.value(r, field) : QVariant();
            g->setText(r, c, cols[c].format ? cols[c].format(v) : v.toString());
            g->setCellAlignment(r, c, cols[c].alignment);
        }
    }
    if (m_setup.numberColumn >= 0)
        g->numberRows(m_setup.numberColumn);
    g->applyZebra(m_setup.dataFrom);
    g->setCurrentCellQuietly(0, m_setup.dataFrom);
    g->setUpdatesEnabled(true);
}

bool CatalogList::selectedRow(QVariant *key, QString *des) const
{
    // An empty list has nothing to edit or delete.
    if (m_rows.isEmpty())
        return false;
    int row = mshDatos->currentRow();
    // A current row outside the data falls back to the first row.
    if (row < 0 || row >= m_rows.size())
        row = 0;
    *key = m_rows.value(row, QStringLiteral("Id"));
    *des = m_rows.value(row, QStringLiteral("Des")).toString();
    return true;
}

void CatalogList::Nuevo()
{
    std::unique_ptr<CatalogRecord> record = m_setup.record(this);
    // Estado 0 opens the record as new. The unique_ptr destroys the record window when Nuevo
    // returns.
    record->Estado = 0;
    record->setWindowTitle(m_setup.newCaption);
    // No tag: the activation after the record closes reloads the list.
    OpenModal(this, record.get());
}

void CatalogList::Editar()
{
    QVariant key;
    QString des;
    if (!selectedRow(&key, &des))
        return;

    setCursor(Qt::WaitCursor);
    // This tag makes the activation that follows the record's close skip its reload, because
    // Editar reloads below.
    tag = QStringLiteral("A");
    std::unique_ptr<CatalogRecord> record = m_setup.record(this);
    record->Estado = 1;
    record->Id = key.toInt();
    // The key is kept as text so the reloaded row can be found again by comparing strings.
    gCodigo = key.toString();
    record->setWindowTitle(EditCaption(des));
    OpenModal(this, record.get());
    record.reset();

    // Saved or cancelled, the list is read again and the edited row found by its key.
    AbrirDatos();
    const int idCol = m_rows.column(QStringLiteral("Id"));
    // With reselectEdited false the loop never runs, and the first row stays current as
    // FormatearGrid left it.
    for (int r = 0; m_setup.reselectEdited && r < m_rows.size(); ++r) {
        if (m_rows.value(r, idCol).toString() == gCodigo) {
            if (m_setup.highlightTo > 1)
                mshDatos->selectRowQuietly(r, 1, m_setup.highlightTo);
            else
                mshDatos->setCurrentCellQuietly(r, 1);
            break;
        }
    }
    // The key is cleared once the search is over, so it does not outlive this edit.
    gCodigo.clear();
    unsetCursor();
}

void CatalogList::Borrar()
{
    QVariant key;
    QString des;
    if (!selectedRow(&key, &des))
        return;
    // For example, the question reads deleteQuestion, a line break, then the row's Des followed by
    // "?".
    if (!AskYesNo(this, m_setup.deleteQuestion + QStringLiteral("\r\n") + des + QStringLiteral("?")))
        return;
    // Only the row itself goes unless the catalog says otherwise: rows of
    // other tables that name it keep the key.
    const bool deleted = RunDb(this, [&] {
        // A catalog's own deleteRows replaces the default single-row DELETE.
        if (m_setup.deleteRows) {
            m_setup.deleteRows(key);
            return;
        }
        // The table name reaches the SQL text: only the schema's own.
        RequireSchemaField(m_setup.table, QStringLiteral("Id"));
        Execute(QStringLiteral("DELETE FROM %1 WHERE Id = ?").arg(m_setup.table), {key});
    });
    // The list is read again only when the deletion went through.
    if (deleted)
        AbrirDatos();
}
