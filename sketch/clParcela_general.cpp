// The parcel's general data as callers see it: the descriptor, its copies to
// and from the general record, and the small properties of single fields.
#include "core/base/ErrorSistema.h"
#include "core/base/PaginaCodigos.h"
#include "core/base/defGeneral_codigos.h"
#include "platform/Sistema.h"
#include "sketch/clParcela.h"

namespace {

using defGeneral::QuitaBlancos;

// The text cut or padded with blanks to n characters.
std::string AnchoFijo(const std::string& texto, std::size_t n) {
    // Width is counted in characters, not bytes, and the cut comes first, so the subtraction
    // cannot go below zero. Example: "ABC" with n=5 gives "ABC" plus 2 blanks.
    std::string s = SubcadenaCaracteres(texto, 0, n);
    return s + std::string(n - LongitudCaracteres(s), ' ');
}

// The trimmed text cut to the n characters its field holds.
std::string Campo(const std::string& texto, std::size_t n) { return SubcadenaCaracteres(QuitaBlancos(texto), 0, n); }

// The fields that the descriptor and the general record share by name and
// type, and that a caller may change: from one to the other either way.
template <class Origen, class Destino>
void CopiaCambiables(const Origen& o, Destino& d) {
    // Identity fields, texts and streets are left to the callers, which treat them differently in
    // each direction.
    d.Papel = o.Papel;
    d.LineasHoja = o.LineasHoja;
    d.Reserva2 = o.Reserva2;
    d.AnchoPapel = o.AnchoPapel;
    d.AltoPapel = o.AltoPapel;
    d.Escala = o.Escala;
    d.FactorTexto = o.FactorTexto;
    d.SpfParcela = o.SpfParcela;
    d.SpfSobre = o.SpfSobre;
    d.SpfBajo = o.SpfBajo;
    d.SpfConstruida = o.SpfConstruida;
    d.SpfCubierta = o.SpfCubierta;
    d.SpfDescubierta = o.SpfDescubierta;
    d.AñoExpediente = o.AñoExpediente;
    d.EntColaboradora = o.EntColaboradora;
    d.EscalaCaptura = o.EscalaCaptura;
    d.FechaExpediente = o.FechaExpediente;
}

}  // namespace

void clParcela::GeneralNuevo(const DescParcela& d) {
    // The record starts from DatGenPAR::Nuevo and takes the descriptor's changeable and identity
    // fields.
    DatGenPAR g = DatGenPAR::Nuevo();
    CopiaCambiables(d, g);
    g.Normas = d.Normas;
    g.CodMun = d.CodMun;
    g.CodDel = d.CodDel;
    g.CodMunFXCC = d.CodMunFXCC;
    g.Reserva1 = d.Reserva1;
    g.Texto10 = d.Texto10;
    g.Texto30 = d.Texto30;
    g.Fotos = {d.Foto1, d.Foto2, d.Foto3};
    g.RefExpediente = d.RefExpediente;
    g.Vias = d.Vias;
    // The reference is stored upper-cased, while GuardaDatosGenerales later compares it exactly,
    // so later descriptors must bring it upper-cased.
    g.RefCatastral = defGeneral::Mayusculas(d.RefCatastral);
    g.IdInt = QuitaBlancos(d.IdInt);
    g.Firma = d.Firma;
    g.Opcion = d.Opcion ? 1 : 0;
    g.Reserva3 = d.Reserva3;
    g.Reserva4 = d.Reserva4;
    g.Version = 1;
    g.Guardado = 1;
    g.Control = ControlParcela;
    g.Banderas = 0;
    // A new parcel has no floors: last floor -1.
    g.UltimaPlanta = -1;
    g.LimitePlantas = 1;
    g.MaxPlanta = 2;
    const double ahora = sistema().FechaHoraActual();
    // This runs after CopiaCambiables, so the expediente date from the descriptor is replaced by
    // the current time along with the other dates.
    g.FechaCreacion = g.FechaExpediente = g.FechaAux1 = g.FechaAux2 = g.FechaGuardado = ahora;
    // Surfaces are marked as never calculated.
    g.FechaSuperficies = FechaSinSuperficies;
    // general_ is replaced whole only once the record is complete.
    general_ = std::move(g);
}

void clParcela::DatosGenerales(DescParcela& d) const {
    CompruebaInicio();
    // CopiaDatosGenerales skips the initialization check, which is done here.
    CopiaDatosGenerales(d);
}

void clParcela::CopiaDatosGenerales(DescParcela& d) const {
    const DatGenPAR& g = general_;
    CopiaCambiables(g, d);
    d.Normas = g.Normas;
    // Text fields are handed out trimmed, and the descriptor also gets the file state and
    // locations that the record does not hold.
    d.RefCatastral = QuitaBlancos(g.RefCatastral);
    d.Firma = QuitaBlancos(g.Firma);
    d.CodMun = g.CodMun;
    d.CodDel = g.CodDel;
    d.CodMunFXCC = g.CodMunFXCC;
    d.IdInt = QuitaBlancos(g.IdInt);
    d.SoloConsulta = soloConsulta_;
    d.ArchivoParcela = archivoParcela_;
    d.CarpetaParcela = carpetaParcela_;
    d.Opcion = g.Opcion != 0;
    d.Reserva1 = g.Reserva1;
    d.Reserva3 = g.Reserva3;
    d.Reserva4 = g.Reserva4;
    d.ExtensionParcela = g.ExtensionParcela;
    d.ExtensionPlantas = g.ExtensionPlantas;
    d.RefExpediente = QuitaBlancos(g.RefExpediente);
    d.Texto10 = QuitaBlancos(g.Texto10);
    d.Texto30 = QuitaBlancos(g.Texto30);
    d.Foto1 = QuitaBlancos(g.Fotos[0]);
    d.Foto2 = QuitaBlancos(g.Fotos[1]);
    d.Foto3 = QuitaBlancos(g.Fotos[2]);
    // Street codes are copied as they are; street texts are trimmed and then padded to fixed
    // widths of 1, 5 and 36 characters, unlike the other texts.
    for (std::size_t i = 0; i < d.Vias.size(); ++i) {
        const DatVia& v = g.Vias[i];
        DatVia& w = d.Vias[i];
        w.Policia = v.Policia;
        w.Via = v.Via;
        w.Duplicado = AnchoFijo(QuitaBlancos(v.Duplicado), 1);
        w.TipoVia = AnchoFijo(QuitaBlancos(v.TipoVia), 5);
        w.NombreVia = AnchoFijo(QuitaBlancos(v.NombreVia), 36);
    }
}

void clParcela::GuardaDatosGenerales(const DescParcela& d) {
    CompruebaInicio();
    DatGenPAR& g = general_;
    // The reference is compared exactly: letter case counts.
    if (QuitaBlancos(g.RefCatastral) != QuitaBlancos(d.RefCatastral) || g.Normas != d.Normas)
        LanzaError(ErrNoCorresponde, "Parcela no corresponde (clParcela.GuardaDatosGenerales)");
    CopiaCambiables(d, g);
    g.Opcion = d.Opcion ? 1 : 0;
    // Each text is trimmed and cut to its field width; street texts are stored trimmed, not
    // padded.
    g.RefExpediente = Campo(d.RefExpediente, 13);
    g.Texto10 = Campo(d.Texto10, 10);
    g.Texto30 = Campo(d.Texto30, 30);
    g.Fotos = {Campo(d.Foto1, 128), Campo(d.Foto2, 128), Campo(d.Foto3, 128)};
    for (std::size_t i = 0; i < g.Vias.size(); ++i) {
        const DatVia& v = d.Vias[i];
        DatVia& w = g.Vias[i];
        w.Via = v.Via;
        w.Policia = v.Policia;
        w.Duplicado = Campo(v.Duplicado, 1);
        w.TipoVia = Campo(v.TipoVia, 5);
        w.NombreVia = Campo(v.NombreVia, 36);
    }
    // Marked modified even when no value changed.
    modificado_ = true;
}

std::string clParcela::RefCatastral() const {
    CompruebaInicio();
    // Padded to 14 characters rather than trimmed as in DatosGenerales.
    return AnchoFijo(general_.RefCatastral, 14);
}

bool clParcela::OpcionParcela() const {
    CompruebaInicio();
    return general_.Opcion != 0;
}

void clParcela::OpcionParcela(bool valor) {
    CompruebaInicio();
    // Marked modified even when the value is the same.
    general_.Opcion = valor ? 1 : 0;
    modificado_ = true;
}

double clParcela::FechaExpediente() const {
    CompruebaInicio();
    return general_.FechaExpediente;
}

bool clParcela::HaySuperficiesGlobales() const {
    CompruebaInicio();
    return (general_.Banderas & BanderaSuperficiesGlobales) != 0;
}

bool clParcela::SuperficiesDesfasadas() const {
    CompruebaInicio();
    // True only when both bits are set; the outdated bit alone gives false.
    constexpr std::int32_t ambas = BanderaSuperficiesGlobales | BanderaSuperficiesDesfasadas;
    return (general_.Banderas & ambas) == ambas;
}

void clParcela::SpfParcelaAGRef(double valor) {
    CompruebaInicio();
    // Kept in a member outside the general record and not marked as a change.
    spfParcelaAGRef_ = valor;
}

std::string clParcela::Foto(int i) const {
    CompruebaInicio();
    // i indexes the three photos, 0 to 2, which GeneralNuevo fills from Foto1 to Foto3.
    return QuitaBlancos(general_.Fotos[static_cast<std::size_t>(i)]);
}

void clParcela::Foto(int i, const std::string& nombre) {
    CompruebaInicio();
    std::string& guardado = general_.Fotos[static_cast<std::size_t>(i)];
    // A change of letter case alone is not stored.
    if (defGeneral::IgualesSinMayusculas(QuitaBlancos(nombre), QuitaBlancos(guardado))) return;
    // Stored trimmed and cut to 128 characters.
    guardado = Campo(nombre, 128);
    modificado_ = true;
}

void clParcela::MarcaSuperficiesDesfasadas() {
    // Without global surfaces there is nothing to mark, and the record stays unmodified.
    if ((general_.Banderas & BanderaSuperficiesGlobales) == 0) return;
    general_.Banderas |= BanderaSuperficiesDesfasadas;
    modificado_ = true;
}
