/*
 * Loads a set's attribute file into the table of DGC codes. It first checks that the path is a
 * regular file, then checks the header's two letters, and finally reads each later record as one
 * attribute while moving the caller's bar. Every failure goes through one helper that writes to
 * the log, the report box and, unless told not to, a message box, and then returns zero.
 */
#include "exchange/ficc/ImportarFICC.h"

#include <algorithm>
#include <cmath>

#include "core/documento/OyenteCalculo.h"
#include "exchange/ficc/EscritorFICC.h"
#include "platform/Archivos.h"
#include "platform/Avisos.h"

std::int32_t CargarAtributosFICC(VarianteFICC v, std::string& ruta, std::int16_t tipoSeparador, CodigosDGC& codigos,
                                 OyenteCalculo* oyente, InformeFICC* informe, const std::string& titulo) {
    codigos.BorraAtributos();
    const auto falla = [&](const std::string& mensaje, bool caja = true) {
        if (informe) informe->EscribirInforme("ERROR: " + mensaje);
        if (oyente) oyente->Mensaje(mensaje);
        if (caja) avisos().Mensaje(mensaje, vbExclamation + vbOKOnly, titulo);
        return 0;
    };
    // A folder or a pipe at the path is no attribute file either.
    const EstadoEntrada e = archivos().Estado(ruta);
    if (!e.EsArchivo()) {
        const std::string mensaje = "NO se encontró el archivo de atributos: " + ruta;
        ruta.clear();
        return falla(mensaje);
    }
    const std::int32_t longitud = LongitudRegistro(tipoSeparador);
    // The record count is the file size divided by the separator kind's record length, rounded.
    // For example, 8,200 bytes of 82-byte records give 100. An unknown kind has length 0 and gives
    // 0.
    const double n = longitud > 0 ? std::nearbyint(static_cast<double>(archivos().Tamaño(ruta)) / longitud) : 0;
    // A header alone, or nothing at all, loads no attribute and reports nothing; the table was
    // already emptied.
    if (n <= 1) return 0;
    // The bar's step is n/40 rounded, with 2 as the least. With 100 records, 2.5 rounds to 2
    // (halves go to even).
    const auto paso = static_cast<std::int64_t>(std::max(2.0, std::nearbyint(n / 40)));
    std::unique_ptr<ArchivoFICC> f = OpenArchivo(ruta, tipoSeparador);
    // The header is the first record. LeerRegistro always leaves at least 80 characters, so
    // indices 0 and 1 exist even at the end mark.
    f->LeerRegistro();
    // The MUC sets' header is "AC", and a wrong letter is said in the log
    // and the report box only.
    const char letra = LetraFamiliaFICC(v);
    const bool caja = !EsMUC(v);
    if (f->Registro[0] != 'A') return falla("Carácter 1 de cabecera no es 'A'", caja);
    if (f->Registro[1] != letra) return falla(std::string("Carácter 2 de cabecera no es '") + letra + "'", caja);
    if (oyente) oyente->BarInicio("", 0, n);
    std::int64_t ultimo = -1;
    while (f->LeerRegistro()) {
        ++ultimo;
        if (oyente && ultimo % paso == 0) oyente->BarValor(static_cast<double>(ultimo));
        codigos.AñadeAtributo(AtributoFICC::DeRegistro(f->Registro));
    }
    if (oyente) oyente->BarFinal();
    // The count comes from the table's UltimoAtributo plus one, not from the loop's counter.
    return codigos.UltimoAtributo() + 1;
}
