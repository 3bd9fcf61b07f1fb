// The weekly timetable on the large year: its activation (days, slots and
// sessions read, the grid built) and a day deleted with its sessions, the
// days renumbered and the later sessions shifted.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "LargeYear.h"
#include "data/Database.h"
#include "data/Funciones.h"
#include "diary/Timetable.h"
#include "diary/frmHorarioDias.h"
#include "diary/frmHorarios.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
// The timetable as it was: the third day and its sessions put back, the
// later sessions one place up again. Not timed.
void restoreThirdDay(const QList<QVariantList> &sessions)
{
    // Runs in one transaction, and the order matters: days and sessions at place 3 or later move
    // up one first, so the saved sessions, whose OrdenDia is still 3, go in after the shift and
    // are not moved to 4.
    Transaction tx;
    // A day the deletion renumbered from 4 to 3 goes back to 4, which frees place 3.
    Execute(QStringLiteral("UPDATE tblHorarioDias SET Orden = Orden + 1 WHERE Orden >= 3"));
    Execute(QStringLiteral("UPDATE tblHorarioSesiones SET OrdenDia = OrdenDia + 1 WHERE OrdenDia >= 3"));
    Execute(QStringLiteral("INSERT INTO tblHorarioDias (Id, Des, Orden) VALUES (3, 'Mércores', 3)"));
    // Each saved row binds its seven values in the column order of the SELECT in thirdDaySessions.
    for (const QVariantList &s : sessions)
        Execute(QStringLiteral("INSERT INTO tblHorarioSesiones (Id, OrdenDia, OrdenHora, IdGru, IdMat, Des, Color) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                s);
    tx.commit();
}

// Read before each deletion, untimed, so restoreThirdDay can insert the same rows again.
QList<QVariantList> thirdDaySessions()
{
    return Select(QStringLiteral("SELECT Id, OrdenDia, OrdenHora, IdGru, IdMat, Des, Color FROM tblHorarioSesiones "
                                 "WHERE OrdenDia = 3"))
        .rows;
}
} // namespace

static void BM_TimetableOpen(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        frmHorarios f;
        f.show(); // activation: days, slots, sessions, the grid
        // Counts rows times the columns less one; a grid of 6 rows by 8 columns gives 42 cells.
        state.counters["cells"] = f.mshDatos->rowCount() * (f.mshDatos->columnCount() - 1);
    }
}
BENCHMARK(BM_TimetableOpen)->Unit(benchmark::kMillisecond);

static void BM_TimetableOpen_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        const auto days = LoadTimetableDays();
        const auto hours = LoadTimetableSlots();
        const auto sessions = LoadTimetableSessions();
        benchmark::DoNotOptimize(days.size() + hours.size() + sessions.size());
    }
}
BENCHMARK(BM_TimetableOpen_Raw)->Unit(benchmark::kMillisecond);

static void BM_TimetableDeleteDay(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // Every message box is answered Yes without being shown, so the delete's question does not
    // block; the handler is cleared after the loop.
    SetMessageHandler([](const MessageRecord &) { return QMessageBox::Yes; });
    for (auto _ : state) {
        // Reading the sessions, building the window and choosing a cell are left out of the
        // timing.
        state.PauseTiming();
        const QList<QVariantList> sessions = thirdDaySessions();
        auto *f = new frmHorarioDias;
        f->show();
        // Row 2 is the third row, counting from 0.
        f->mshDatos->setCurrentCell(2, 1);
        state.ResumeTiming();
        f->cmdBorrar->click(); // question answered Yes, one transaction, grid refilled
        state.PauseTiming();
        // Deleting the window and restoring the day are untimed, so each iteration starts from the
        // same timetable.
        delete f;
        restoreThirdDay(sessions);
        state.ResumeTiming();
    }
    SetMessageHandler(nullptr);
}
BENCHMARK(BM_TimetableDeleteDay)->Unit(benchmark::kMillisecond);

static void BM_TimetableDeleteDay_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QList<QVariantList> sessions = thirdDaySessions();
        state.ResumeTiming();
        // The raw deletion of the third day, followed by the days SELECT that stands for the
        // grid's refill.
        DeleteTimetablePosition(kDayAxis, 3, 3);
        const ResultSet rs = Select(QStringLiteral("SELECT Id, Des, Orden FROM tblHorarioDias ORDER BY Orden, Id"));
        benchmark::DoNotOptimize(rs.size());
        state.PauseTiming();
        restoreThirdDay(sessions);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TimetableDeleteDay_Raw)->Unit(benchmark::kMillisecond);
