/*
 * Keeps a pointer to the installed printer-font object, not owned, and falls back to one offering
 * no families.
 */
#include "platform/FuentesImpresora.h"

namespace {
FuentesImpresora g_ninguna;
FuentesImpresora* g_instalada = nullptr;
}  // namespace

FuentesImpresora& fuentesImpresora() { return g_instalada ? *g_instalada : g_ninguna; }
void InstalaFuentesImpresora(FuentesImpresora* f) { g_instalada = f; }
