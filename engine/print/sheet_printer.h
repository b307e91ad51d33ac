#pragma once
// Printable practice sheets, as the app offers them to scripts: a script hands
// over the shapes to practise and gets back what to tell the adult. The app
// installs a printer where the platform can write files; where none is
// installed (the browser build) scripts offer no sheet.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SheetOutcome {
    bool written = false;
    std::string path;     // the file written; empty when none was
    std::string message;  // one or two lines for the screen, success or not
};

class SheetPrinter {
  public:
    virtual ~SheetPrinter() = default;
    // Writes a sheet of the shapes named (their stroke-model names, in order)
    // to a new file; never overwrites an earlier sheet.
    virtual SheetOutcome Print(const std::vector<std::string>& shapeNames) = 0;
};

// The app's printer; null (the default) where sheets cannot be written.
void SetSheetPrinter(std::shared_ptr<SheetPrinter> printer);
std::shared_ptr<SheetPrinter> GetSheetPrinter();

}  // namespace engine
