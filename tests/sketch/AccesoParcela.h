/*
 * Static accessors hand tests writable references to a clParcela's private general record, floor,
 * centroid and height lists and their last-used indices, and forward to its private growth and
 * surface-relation methods. Carga finds a floor by code and copies that floor's run out of the
 * shared centroid list.
 */
#pragma once
// The tests' hold on a parcel's records and lists: floors and general data
// filled directly, the centroid list read after a load.
#include <stdexcept>
#include <vector>

#include "core/base/defGeneral_codigos.h"

#include "sketch/clParcela.h"

struct AccesoParcela {
    static DatGenPAR& General(clParcela& p) { return p.general_; }
    static std::vector<DatPLT>& Plantas(clParcela& p) { return p.plantas_; }
    static std::int32_t& UltimaPlanta(clParcela& p) { return p.ultimaPlanta_; }
    static std::vector<DatCENT>& Centroides(clParcela& p) { return p.centroides_; }
    static std::int32_t& UltimoCentroide(clParcela& p) { return p.ultimoCentroide_; }
    static std::vector<std::int16_t>& Alturas(clParcela& p) { return p.alturasCentroides_; }
    static std::int32_t& UltimaAltura(clParcela& p) { return p.ultimaAltura_; }
    static DatPLT& Planta(clParcela& p, const std::string& codigo) {
        // Scans slots 0 through ultimaPlanta_ inclusive, treating it as the last used index, and
        // compares each code after QuitaBlancos.
        for (std::int32_t i = 0; i <= p.ultimaPlanta_; ++i)
            if (defGeneral::QuitaBlancos(p.plantas_[static_cast<std::size_t>(i)].Codigo) == codigo) return p.plantas_[static_cast<std::size_t>(i)];
        // When no floor matches, the exception carries the code that was asked for.
        throw std::out_of_range(codigo);
    }
    static std::string Relacion(const clParcela& p, std::int32_t slot) { return p.RelacionSuperficiesPlanta(slot); }
    static void AmpliaCentroides(clParcela& p) { p.AmpliaCentroides(); }
    static void AmpliaAlturas(clParcela& p) { p.AmpliaAlturas(); }
    static std::int32_t LimiteCentroides(const clParcela& p) { return p.limiteCentroides_; }
    static std::int32_t LimiteAlturas(const clParcela& p) { return p.limiteAlturas_; }
    // The run of a floor's loaded centroids.
    static std::vector<DatCENT> Carga(clParcela& p, const std::string& codigo) {
        const DatPLT& f = Planta(p, codigo);
        // A count of zero or below yields an empty list.
        if (f.NumCentroides < 1) return {};
        // With PrimerCentroide 4 and NumCentroides 3, this copies entries 4, 5 and 6.
        return {p.centroides_.begin() + f.PrimerCentroide, p.centroides_.begin() + f.PrimerCentroide + f.NumCentroides};
    }
};
