/*
 * Shows the weekly timetable in a grid: column 0 holds each slot's header, the following columns
 * the days, and there is one row per slot. activate loads days, slots and sessions, sizes the grid
 * and fills it. FormatearGrid clears the grid and writes the headers, and CargarSesiones then
 * writes the sessions; this order matters because clearing wipes every cell. A double-click or
 * Enter opens the record of the current cell, and Delete, caught by the event filter, removes
 * every session at that cell and redraws. A cell maps to stored positions as OrdenHora = row + 1
 * and OrdenDia = column.
 */
#include "diary/frmHorarios.h"

#include <QApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "data/Database.h"
#include "diary/frmHorarioDias.h"
#include "diary/frmHorarioHoras.h"
#include "diary/frmHorarioSesiones.h"
#include "ui/Colors.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/OnEnter.h"
#include "ui/PictureButton.h"

frmHorarios::frmHorarios(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmHorarios"));
    setWindowTitle(QStringLiteral("HORARIO"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    cmdDias = new PictureButton(QStringLiteral("cmdDias"), QStringLiteral("&Días"), QStringLiteral("diario"), this);
    cmdHoras = new PictureButton(QStringLiteral("cmdHoras"), QStringLiteral("&Horas"), QStringLiteral("horario"), this);
    for (PictureButton *b : {cmdDias, cmdHoras})
        b->setFixedSize(Twips(1000), Twips(1000));
    mshDatos = new Grid(this);
    mshDatos->setObjectName(QStringLiteral("mshDatos"));
    // Both lines of every slot header show.
    mshDatos->verticalHeader()->setDefaultSectionSize(2 * mshDatos->fontMetrics().lineSpacing() + 8);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdDias);
    buttons->addWidget(cmdHoras);
    buttons->addStretch();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(120), Twips(120), Twips(280), Twips(120));
    v->addLayout(buttons);
    v->addWidget(mshDatos, 1);
    resize(Twips(10800), Twips(7200));

    // Each click builds a fresh editor on the stack and opens it modally.
    connect(cmdDias, &QAbstractButton::clicked, this, [this] {
        frmHorarioDias f(this);
        OpenModal(this, &f);
    });
    connect(cmdHoras, &QAbstractButton::clicked, this, [this] {
        frmHorarioHoras f(this);
        OpenModal(this, &f);
    });
    // Double-click and Enter both go through abrirSesion, which checks the current cell first.
    connect(mshDatos, &QTableWidget::cellDoubleClicked, this, [this] { abrirSesion(); });
    OnEnter(mshDatos, [this] { abrirSesion(); });
    // The filter below recomputes the day widths on resize and handles the Delete key.
    mshDatos->installEventFilter(this);
}

void frmHorarios::activate()
{
    // If RunDb reports a database failure, the grid is left as it was.
    if (!RunDb(this, [this] {
            m_days = LoadTimetableDays();
            m_slots = LoadTimetableSlots();
            m_sessions = LoadTimetableSessions();
        }))
        return;
    // Without days or slots there is no grid to build, and the grid keeps its current size.
    if (m_days.isEmpty()) {
        ShowNotice(this, QStringLiteral("Debe de dar de alta algún día"));
        return;
    }
    if (m_slots.isEmpty()) {
        ShowPlainNotice(this, QStringLiteral("Debe de dar de alta alguna hora"));
        return;
    }
    // One column per day plus column 0 for the slot headers; e.g. 5 days and 6 slots give 6
    // columns and 6 rows.
    mshDatos->setColumnCount(int(m_days.size()) + 1);
    mshDatos->setRowCount(int(m_slots.size()));
    // Widths first, then texts, then sessions: CargarSesiones writes into the cells FormatearGrid
    // has just cleared.
    Redimensionar();
    FormatearGrid();
    CargarSesiones();
}

bool frmHorarios::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mshDatos) {
        // Every resize of the grid recomputes the day widths from its new width.
        if (event->type() == QEvent::Resize)
            Redimensionar();
        else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            borrarSesion();
            // Delete is consumed here, so the grid itself never acts on it.
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmHorarios::Redimensionar()
{
    // Before activate has set any columns there is nothing to size.
    if (mshDatos->columnCount() == 0)
        return;
    mshDatos->setColumnWidthTwips(0, 800);
    // Each day column takes 15% of the grid's width, at least 1 pixel; e.g. an 800-pixel grid
    // gives 120-pixel day columns.
    const int dayWidth = qRound(mshDatos->width() * 0.15);
    for (int c = 1; c < mshDatos->columnCount(); ++c)
        mshDatos->setColumnWidth(c, qMax(dayWidth, 1));
}

void frmHorarios::FormatearGrid()
{
    // Updates are off while the grid is rewritten, so it is painted once at the end.
    mshDatos->setUpdatesEnabled(false);
    // clearContents drops every cell's text and colour, including sessions drawn earlier.
    mshDatos->clearContents();
    // Column 0's header is empty; the days follow in the order they were loaded.
    QStringList headers{QString()};
    for (const TimetableDay &d : m_days)
        headers << d.des;
    mshDatos->setHeaders(headers);
    for (int r = 0; r < m_slots.size(); ++r)
        mshDatos->setText(r, 0, m_slots.at(r).header());
    for (int c = 1; c < mshDatos->columnCount(); ++c) {
        mshDatos->setColumnAlignment(c, Qt::AlignCenter);
        if (QTableWidgetItem *h = mshDatos->horizontalHeaderItem(c))
            h->setTextAlignment(Qt::AlignCenter);
    }
    // Puts the current cell on the first day of the first slot.
    mshDatos->setCurrentCellQuietly(0, 1);
    mshDatos->setUpdatesEnabled(true);
}

void frmHorarios::CargarSesiones()
{
    // Of the sessions that share a cell, the one its record opens (the
    // lowest key) shows, its text and its colour alike; one without a colour
    // shows on the grid's own. A position without a cell is left in the
    // table and not shown.
    QHash<QPair<int, int>, const TimetableSession *> shown;
    for (const TimetableSession &s : m_sessions) {
        // Positions are 1-based, e.g. OrdenHora 3 and OrdenDia 2 go to row 2, column 2; anything
        // outside the loaded slots and days is skipped.
        if (s.ordenHora < 1 || s.ordenHora > m_slots.size() || s.ordenDia < 1 || s.ordenDia > m_days.size())
            continue;
        // operator[] inserts a null pointer for a new cell, so the first session there is taken
        // until a lower key turns up.
        const TimetableSession *&cell = shown[{int(s.ordenHora) - 1, int(s.ordenDia)}];
        // E.g. ids 9 and then 4 at the same cell leave 4 shown.
        if (!cell || s.id < cell->id)
            cell = &s;
    }
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        const auto [row, column] = it.key();
        const TimetableSession &s = *it.value();
        mshDatos->setText(row, column, s.des);
        // A NULL colour clears the background role, so the grid's own colour shows.
        if (s.color.isNull())
            mshDatos->item(row, column)->setData(Qt::BackgroundRole, QVariant());
        else
            mshDatos->setCellBackground(row, column, ColorFromNumber(s.color.toLongLong()));
        mshDatos->setCellAlignment(row, column, Qt::AlignCenter);
    }
    // The current cell is reset after filling; the guard keeps it off a grid that has no day
    // column.
    if (mshDatos->rowCount() > 0 && mshDatos->columnCount() > 1)
        mshDatos->setCurrentCellQuietly(0, 1);
}

void frmHorarios::abrirSesion()
{
    const int row = mshDatos->currentRow();
    const int column = mshDatos->currentColumn();
    // Column 0 and any cell past the loaded days or slots open nothing.
    if (row < 0 || column < 1 || row >= m_slots.size() || column > m_days.size())
        return;
    frmHorarioSesiones f(this);
    // An empty cell opens a new session, and a filled one edits the stored session.
    f.Estado = mshDatos->text(row, column).isEmpty() ? RecordForm::Nuevo : RecordForm::Modificar;
    f.OrdenHora = row + 1;
    f.OrdenDia = column;
    // E.g. "Lunes a las " plus the slot header; the record turns the header's line break into a
    // blank in its title.
    f.setCaption(m_days.at(column - 1).des + QStringLiteral(" a las ") + m_slots.at(row).header());
    OpenModal(this, &f);
}

void frmHorarios::borrarSesion()
{
    const int row = mshDatos->currentRow();
    const int column = mshDatos->currentColumn();
    if (row < 0 || column < 1 || row >= m_slots.size() || column > m_days.size())
        return;
    if (!AskYesNo(this, QStringLiteral("¿Eliminar la sesión del ") + m_days.at(column - 1).des
                            + QStringLiteral(" a las ") + m_slots.at(row).header() + QStringLiteral("?")))
        return;
    RunDb(this, [&] {
        // Deletes every session at the position, not only the one shown, and then reloads them
        // all.
        Execute(QStringLiteral("DELETE FROM tblHorarioSesiones WHERE OrdenHora = ? AND OrdenDia = ?"),
                {row + 1, column});
        m_sessions = LoadTimetableSessions();
    });
    // The grid is redrawn even when the delete failed, from whatever m_sessions now holds.
    FormatearGrid();
    CargarSesiones();
}
