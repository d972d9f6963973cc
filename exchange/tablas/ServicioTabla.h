#pragma once
// The code translations that an exchange run asks of the table its user
// chose: a system code to its external code (exports) and an external code
// to its n-th system code (imports). Runs take this seam; the table window
// serves it while it stays hidden, and tests give a table of their own.
#include <cstdint>
#include <string>

class ServicioTabla {
public:
    virtual ~ServicioTabla() = default;
    // The external code paired with the system code, or "" (no translation).
    virtual std::string TransfCodInfo(const std::string& interno) = 0;
    // The n-th system code paired with the external code (n below 1 counts
    // as 1), in table order, or "".
    virtual std::string TransfCodExt(const std::string& externo, std::int32_t orden) = 0;
    // The table's file.
    virtual std::string ArchivoTBF() const = 0;
};
