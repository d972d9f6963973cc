#pragma once
// The per-user settings store: values by application, section and key.
#include <map>
#include <string>
#include <tuple>

class Ajustes {
public:
    virtual ~Ajustes() = default;
    // The stored value, or the default when there is none.
    virtual std::string Lee(const std::string& aplicacion, const std::string& seccion, const std::string& clave,
                            const std::string& defecto = "") const = 0;
    virtual void Guarda(const std::string& aplicacion, const std::string& seccion, const std::string& clave,
                        const std::string& valor) = 0;
    // Removes one key; an empty key removes the whole section.
    virtual void Borra(const std::string& aplicacion, const std::string& seccion, const std::string& clave) = 0;
};

// Settings kept in memory only: the default store, and the tests' double.
class AjustesMemoria : public Ajustes {
public:
    std::string Lee(const std::string& aplicacion, const std::string& seccion, const std::string& clave,
                    const std::string& defecto = "") const override;
    void Guarda(const std::string& aplicacion, const std::string& seccion, const std::string& clave,
                const std::string& valor) override;
    void Borra(const std::string& aplicacion, const std::string& seccion, const std::string& clave) override;

private:
    std::map<std::tuple<std::string, std::string, std::string>, std::string> valores_;
};

Ajustes& ajustes();
void InstalaAjustes(Ajustes* a);
