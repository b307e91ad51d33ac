/*
 * Holds the one shared printer in a function-local static, which is null until SetSheetPrinter is
 * called.
 */
#include "engine/print/sheet_printer.h"

namespace engine {
namespace {
std::shared_ptr<SheetPrinter>& Installed() {
    static std::shared_ptr<SheetPrinter> printer;
    return printer;
}
}  // namespace

void SetSheetPrinter(std::shared_ptr<SheetPrinter> printer) {
    Installed() = std::move(printer);
}

std::shared_ptr<SheetPrinter> GetSheetPrinter() {
    return Installed();
}

}  // namespace engine
