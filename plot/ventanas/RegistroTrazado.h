#pragma once
// Registers the plot dialog frmDatPlot under its key, as the plot dialog of
// the main window's print entry.
void RegistraVentanasTrazado();
