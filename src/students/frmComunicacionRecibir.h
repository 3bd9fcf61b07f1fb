#pragma once
// "Importar datos de Alumnos": adds the students of a text file (".alu") to
// the group chosen through its level and course.
#include <QList>
#include <QString>
#include <optional>

#include "ui/Form.h"

class QComboBox;
class QLabel;
class PictureButton;

class frmComunicacionRecibir : public Form
{
    Q_OBJECT
public:
    explicit frmComunicacionRecibir(QWidget *parent = nullptr);

    QLabel *lblInfo = nullptr;
    QComboBox *cmbNiveis = nullptr, *cmbCursos = nullptr, *cmbGrupos = nullptr;
    QLabel *lblArchivo = nullptr;
    PictureButton *cmdBuscar = nullptr, *cmdImportar = nullptr;

    void CargarNiveis();
    void CargarCursos(int nivel);
    void CargarGrupos(int curso);
    // The user's choice of an item in each list.
    void cmbNiveis_Click();
    void cmbCursos_Click();
    void cmbGrupos_Click();
    void BuscarArchivo();
    // Checks, imports and reports; true when the import ran to its end.
    bool Importar();

protected:
    void activate() override;

private:
    struct Row
    {
        int id;
        QString des;
    };
    // Loads one catalog list and fills its combo box after `first`.
    bool fill(QComboBox *box, QList<Row> &rows, const QString &sql, const QVariantList &values, const QString &first);
    // The row chosen in `box`, found again by its description (the first in
    // key order when two are equal); none for the first item or no choice.
    static std::optional<int> chosenId(const QComboBox *box, const QList<Row> &rows);

    QList<Row> m_niveles, m_cursos, m_grupos;
    QString m_dialogFile; // the file name the open-file dialog holds
};
