#pragma once
// Settings in INI files: one file per application inside a folder (the user's
// configuration folder in the program, a temporary folder in tests).
#include "platform/Ajustes.h"

class AjustesQt : public Ajustes {
public:
    explicit AjustesQt(std::string carpeta);
    std::string Lee(const std::string& aplicacion, const std::string& seccion, const std::string& clave,
                    const std::string& defecto = "") const override;
    void Guarda(const std::string& aplicacion, const std::string& seccion, const std::string& clave,
                const std::string& valor) override;
    void Borra(const std::string& aplicacion, const std::string& seccion, const std::string& clave) override;
    std::string ArchivoDe(const std::string& aplicacion) const;

private:
    std::string carpeta_;
};
