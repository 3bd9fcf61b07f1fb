-- The print database (Impresion/Impresion.mdb): work tables that the student
-- record empties and fills before its printed record is previewed. Marks are
-- kept as the text the record shows, with "." as the decimal point ("7.50"),
-- or the number 0 where a mark is missing; TEXT columns accept both.
PRAGMA user_version = 1;

CREATE TABLE tblFichaAlumno (Id INTEGER, Nom TEXT, Grupo TEXT, Mail TEXT);

-- Final marks: one row per subject.
CREATE TABLE tblFichaNF (IdAlu INTEGER, Mat TEXT, Ptos TEXT, NM TEXT, NFO TEXT, NFE TEXT);

-- One row per evaluation and subject.
CREATE TABLE tblFichaAval (Id INTEGER, IdAval INTEGER, DesAval TEXT, IdMat INTEGER, DesMat TEXT,
  Ptos TEXT, Nota TEXT);

-- The task types of each evaluation and subject. IdMat is the subject of the
-- evaluation row the type belongs to: two subjects of one evaluation each
-- keep their own task types.
CREATE TABLE tblFichaTareas (Id INTEGER PRIMARY KEY, IdAval INTEGER, IdMat INTEGER, IdTipo INTEGER,
  DesTipo TEXT, NM TEXT, Valor TEXT, Ptos TEXT);

-- The marked tasks of each task type row (IdTarea is tblFichaTareas.Id).
CREATE TABLE tblFichaTareasDetalle (IdTarea INTEGER, DesTarea TEXT, Nota TEXT, Obs TEXT);
CREATE INDEX ixFichaTareasDetalle ON tblFichaTareasDetalle (IdTarea);
