#pragma once
// The reference graphic file dialog as the main window drives it: made with
// its owner, given the family caption and the reference file's options,
// shown modally, then read. It changes nothing but the stored default
// reference file ("AGRef" of section "Quimbrel"): the caller carries out the
// action code it returns.
#include <cstdint>
#include <string>

class DialogoAGRef {
public:
    virtual ~DialogoAGRef() = default;
    // The family caption: its first 8 characters are shown and name the
    // settings application of the default file.
    virtual void valCopyRight(const std::string& texto) = 0;
    // The caller's context code (the main window's is 16777218), the current
    // reference file (trimmed; "" for none), the main window's view mode, and
    // the options: visible, snapping to it, scale change, shifted, drawn in
    // one colour, that colour (0x00BBGGRR), duplication to the current code.
    virtual void PonerDatos(std::int32_t contexto, const std::string& archivo, bool modoVista, bool visible,
                            bool proximidad, bool cambioEscala, bool desplazado, bool colorFijo, std::int32_t color,
                            bool duplicacionDirecta) = 0;
    // Shows the dialog modally over its owner, with the owner's icon.
    virtual void Muestra() = 0;
    // After it closed: cancelled, the action (0 accept, 1 remove, 2 browse,
    // 3 the default file, 11 remove the shift, 12 shift, 13 duplicate,
    // 14 copy and remove) and the options as the dialog leaves them.
    virtual void LeerDatos(bool& cancelado, std::int16_t& accion, bool& visible, bool& proximidad, bool& cambioEscala,
                           bool& colorFijo, std::int32_t& color, bool& duplicacionDirecta) const = 0;
};

// The colour the caller keeps for the reference file: 0 means no fixed
// colour, so a black fixed colour is kept as 65793 (and 0x80000001 as
// 0x80000002).
inline std::int32_t ColorAGRefGuardado(bool colorFijo, std::int32_t color) {
    if (!colorFijo) return 0;
    if (color == 0) return 65793;
    if (color == static_cast<std::int32_t>(0x80000001u)) return static_cast<std::int32_t>(0x80000002u);
    return color;
}
