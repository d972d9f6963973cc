#pragma once
// The cut by sheets and the split by cadastral level of the Exportar
// sub-menu: their checks and questions on the main window (mainwin/CortePlanos
// does the work).
class TablaComandos;
class MarcoPrincipal;
struct SesionPrincipal;

void RegistraComandosCorte(TablaComandos& t, SesionPrincipal& s, MarcoPrincipal& m);

// "Cortar por &Planos (Und. Captura Urbana)".
void mnuArchivoExportarCortar_Click(SesionPrincipal& s, MarcoPrincipal& m);
// "Separar por &Nivel Catastral (Polígonos: Und. Captura Rústica)".
void mnuArchivoExportarCortarNivelCat_Click(SesionPrincipal& s, MarcoPrincipal& m);
