#pragma once
// The list window every catalog shares: "&Nuevo", "&Editar" and "&Borrar"
// above a grid of the table's rows. A catalog describes itself once (caption,
// sizes, query, columns, texts) and names its record window; the list does
// the loading, the zebra grid, the tag "A" around an edit, finding the edited
// row again and the deletion question.
#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "data/Database.h"
#include "ui/Form.h"

class CatalogRecord;
class Grid;
class PictureButton;

struct CatalogColumn
{
    QString field;  // column of the query
    QString header; // header text
    int width;      // twips; 0 hides the column
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::function<QString(const QVariant &)> format = {}; // how the value is shown; plain text by default
};

struct CatalogListSetup
{
    QString caption;
    QSize client;  // client area in twips
    QSize grid;    // grid size in twips
    QString query; // the list: fixed text, no values; must name Id and Des
    QList<CatalogColumn> columns; // from column 1; the list adds the fixed column 0
    QString table;          // the rows "&Borrar" deletes, by Id
    QString newCaption;     // caption of the record window for a new row
    QString deleteQuestion; // asked before deleting, followed by CR LF, the row's Des and "?"
    // After an edit the edited row becomes current in column 1; the selection
    // then reaches this column (1: only the current cell).
    int highlightTo = 2;
    bool mouseWheel = false;
    bool deleteFirstInFocus = false; // focus order "&Borrar", "&Editar", "&Nuevo", grid
    // Column 0 holds the hidden key (field Id) instead of the empty fixed column.
    bool keyInColumn0 = false;
    int fixedColumns = 1;   // the first n columns take the fixed look
    int numberColumn = -1;  // a column showing the running row number 1..n
    int dataFrom = 1;       // first data column: zebra and the current cell after a load
    bool emptyGivesNoGrid = false; // an empty table: 0 rows and 0 columns, not one blank row
    bool reselectEdited = true;    // after an edit: the edited row (true) or the first row
    // What "&Borrar" deletes for a key; by default the row itself, by Id.
    std::function<void(const QVariant &key)> deleteRows = {};
    // The catalog's record window, made anew for each opening as a child of the list.
    std::function<std::unique_ptr<CatalogRecord>(QWidget *)> record;
};

template <class Record>
std::unique_ptr<CatalogRecord> MakeRecord(QWidget *parent)
{
    return std::make_unique<Record>(parent);
}

class CatalogList : public Form
{
    Q_OBJECT
public:
    PictureButton *cmdNovo;
    PictureButton *cmdEditar;
    PictureButton *cmdBorrar;
    Grid *mshDatos;

    // The rows behind the grid: data row r of the grid is row r here.
    const ResultSet &rows() const { return m_rows; }

protected:
    CatalogList(const QString &objectName, QWidget *parent);
    void setup(const CatalogListSetup &setup);

    void activate() override;

    void AbrirDatos();
    void FormatearGrid();
    void Nuevo();
    void Editar();
    void Borrar();

private:
    // The key and description of the row at the end of the grid's selection.
    bool selectedRow(QVariant *key, QString *des) const;

    CatalogListSetup m_setup;
    ResultSet m_rows;
};
