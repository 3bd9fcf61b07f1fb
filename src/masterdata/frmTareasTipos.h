#pragma once
// The task types and, beside them, the weight of the selected type for each
// evaluation, for the subject and group chosen on the right.
#include <optional>

#include "ui/Form.h"

class Grid;
class PictureButton;
class QComboBox;
class QGridLayout;
class QLabel;

class frmTareasTipos : public Form
{
    Q_OBJECT
public:
    explicit frmTareasTipos(QWidget *parent = nullptr);

protected:
    void activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Redimensionar();
    void CargarMaterias();
    void CargarGrupos();
    void CargarTipos();
    void CargarValores();
    void anchosTipos();
    void anchosValores();

    // The keys the weights side works with: the type of the selected row of
    // the types grid, and the subject and group chosen in the lists.
    std::optional<int> tipoSeleccionado() const;
    // The key of the weight in the selected row of the weights grid.
    std::optional<int> valorSeleccionado() const;
    bool claves(int *tipo, int *materia, int *grupo) const;

    void filtrar();
    void nuevoTipo();
    void editarTipo();
    void borrarTipo();
    void nuevoValor();
    void editarValor();
    void borrarValor();
    template <class Record>
    void editar(Grid *grid, int column, int key, void (frmTareasTipos::*reload)());

    PictureButton *cmdNovo;
    PictureButton *cmdEditar;
    PictureButton *cmdBorrar;
    Grid *mshDatos;
    Grid *mshValor;
    QLabel *lblValoracion;
    PictureButton *cmdBorrarValor;
    PictureButton *cmdEditarValor;
    PictureButton *cmdNovoValor;
    QComboBox *cmbGrupo;
    QComboBox *cmbMateria;
    QLabel *lblMateria;
    QLabel *lblGrupo;
    PictureButton *cmdFiltrarValor;

    QGridLayout *m_layout;
    // Set while the types grid is emptied and filled: its rows have no keys yet.
    bool m_cargandoTipos = false;
};
