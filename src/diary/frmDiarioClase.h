#pragma once
// "Diario de Clase": what each group did each day and how far it got. The
// entries are listed newest day first, a day's entries as one band of
// colour with merged day, subject and group cells, scrolled to today. "+"
// and "-" on the progress column step an entry between 0 % and 100 %.
#include <QBrush>

#include "data/Database.h"
#include "ui/CatalogRecord.h"
#include "ui/Form.h"

class Grid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class PictureButton;

class frmDiarioClase : public Form
{
    Q_OBJECT
public:
    explicit frmDiarioClase(QWidget *parent = nullptr);

    QComboBox *cmbGrupo = nullptr, *cmbMateria = nullptr;
    QLineEdit *txtFiltro = nullptr;
    QCheckBox *chkPen = nullptr;
    PictureButton *cmdFiltrar = nullptr;
    Grid *mshDatos = nullptr;
    QLabel *lblInfo = nullptr;
    PictureButton *cmdNovo = nullptr, *cmdEditar = nullptr, *cmdBorrar = nullptr, *cmdHorario = nullptr,
                  *cmdNovaSemana = nullptr;

    // Grid columns (0 is the row number; 6-8 hidden keys).
    enum Col { cFecha = 1, cMateria = 2, cGrupo = 3, cDes = 4, cListo = 5, cId = 6, cIdGrupo = 7, cIdMat = 8, cCount = 9 };

    // "&Filtrar": reload with the filters, format, scroll to today.
    void Filtrar();
    void Nuevo();
    void Editar();
    void Borrar();
    void Horario();
    void CreaSemana();
    // "+" (up) or "-" (down) on the current row's progress.
    void CambiarListo(bool up);

    int rowCountLoaded() const { return m_rs.size(); }

protected:
    void activate() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CargarGrupos();
    void CargarMaterias();
    // Runs the list query with the filters; false (and the list kept) on a database error.
    bool AbrirDiario();
    void FormatearGrid();
    // No entry: no rows, no columns, no header.
    void VaciarGrid();
    void IrAHoy();
    void Redimensionar();
    void onCurrentCell(int row, int column);
    // The row the handlers act on; -1 without entries.
    int listRow() const;

    // The row a handler comes back to after its reload (1-based, 0 for
    // none). The window's own: the timetable's editors, opened from the
    // record while an edit is on, keep rows of their own meanwhile.
    int m_fila = 0;

    ResultSet m_rs;
    LabelLookup m_grupos;
    bool m_loaded = false;
    // The highlighted cell (white on black) and its own colours.
    int m_hlRow = -1, m_hlCol = -1;
    QBrush m_hlBack, m_hlFore;
};
