#pragma once
// Registers in the window registry the windows of this folder that the
// graphic window's tools open by key: the point dialog of the recalculation
// of coordinates (frmVondPtsMover).
void RegistraVentanasGraficas();
