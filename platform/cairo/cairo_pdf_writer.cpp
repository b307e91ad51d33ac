/*
 * Turns a page document into a PDF by replaying each page's shapes and texts as cairo drawing
 * calls. Write gets both font faces before it creates the output file, so a font that fails to
 * load leaves an existing file at that path untouched. The PDF bytes come back from cairo through
 * WriteChunk into a Sink on Write's stack, which therefore has to outlive the surface. Drawing
 * calls return no status; cairo remembers an error in the context, and Write collects it after the
 * last page together with the file's own errors.
 */
#include "platform/cairo/cairo_pdf_writer.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace platform {
namespace {

// The file behind the surface: cairo's own file output reports only "error
// while writing", so writes go through here and keep the system's reason.
struct Sink {
    std::FILE* file = nullptr;
    int writeErrno = 0;
};

// cairo calls this for each piece of output, with the Sink as closure. A short write counts as a
// failure, and the returned status puts the surface into an error state.
cairo_status_t WriteChunk(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<Sink*>(closure);
    if (std::fwrite(data, 1, length, sink->file) != length) {
        // A short fwrite need not set errno, so EIO stands in: Write takes a non-zero writeErrno
        // as the sign of a failed write.
        sink->writeErrno = errno ? errno : EIO;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

constexpr double kFullTurn = 2 * 3.14159265358979323846;

// A font file's face, loaded once and kept for the life of the process:
// cairo's font caches may still refer to it after a document is done.
cairo_font_face_t* FaceOf(const std::string& path, std::string& error) {
    static FT_Library library = nullptr;
    static std::map<std::string, cairo_font_face_t*> faces;
    // Only faces that loaded are kept, so a path that failed is tried again on the next call.
    if (auto it = faces.find(path); it != faces.end()) return it->second;
    if (!library && FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        error = "the font library cannot start";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        error = "cannot load the font " + path;
        return nullptr;
    }
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot use the font ") + path + " (" +
                cairo_status_to_string(cairo_font_face_status(cairoFace)) + ")";
        // The cairo face was built on the FreeType one, so it is released first.
        cairo_font_face_destroy(cairoFace);
        FT_Done_Face(face);
        return nullptr;
    }
    faces[path] = cairoFace;
    return cairoFace;
}

struct Faces {
    cairo_font_face_t* regular = nullptr;
    cairo_font_face_t* bold = nullptr;
};

void SetGrey(cairo_t* cr, double grey) {
    cairo_set_source_rgb(cr, grey, grey, grey);
}

// The order of the loops is the stacking order: lines lie at the bottom, then dots, triangles and
// discs, with texts on top. Colour, dash and font stay set in cr between shapes, so each shape
// sets what it depends on.
void DrawPage(cairo_t* cr, const engine::Page& page, const Faces& faces) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (const engine::PageLine& l : page.lines) {
        SetGrey(cr, l.grey);
        cairo_set_line_width(cr, l.width);
        if (l.dash > 0) {
            // One length serves for both dash and gap: 2 draws 2 mm, then skips 2 mm.
            const double dashes[] = {l.dash, l.dash};
            cairo_set_dash(cr, dashes, 2, 0);
        } else {
            // Without this a solid line after a dashed one would come out dashed too.
            cairo_set_dash(cr, nullptr, 0, 0);
        }
        cairo_move_to(cr, l.from.x, l.from.y);
        cairo_line_to(cr, l.to.x, l.to.y);
        cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
    for (const engine::PageDots& d : page.dots) {
        SetGrey(cr, d.grey);
        for (const engine::PagePoint& c : d.centres) {
            // Without a new sub-path, cairo_arc would add a straight line from the end of the
            // previous circle to the start of this one. The circles of one group then share a
            // single fill.
            cairo_new_sub_path(cr);
            cairo_arc(cr, c.x, c.y, d.radius, 0, kFullTurn);
        }
        cairo_fill(cr);
    }
    for (const engine::PageTriangle& t : page.triangles) {
        SetGrey(cr, t.grey);
        cairo_move_to(cr, t.a.x, t.a.y);
        cairo_line_to(cr, t.b.x, t.b.y);
        cairo_line_to(cr, t.c.x, t.c.y);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    for (const engine::PageDisc& d : page.discs) {
        SetGrey(cr, d.grey);
        cairo_new_sub_path(cr);
        cairo_arc(cr, d.centre.x, d.centre.y, d.radius, 0, kFullTurn);
        cairo_fill(cr);
    }
    for (const engine::PageText& t : page.texts) {
        SetGrey(cr, t.grey);
        cairo_set_font_face(cr, t.bold ? faces.bold : faces.regular);
        cairo_set_font_size(cr, t.size);
        double x = t.at.x;
        if (t.align == engine::TextAlign::Centre) {
            cairo_text_extents_t extents;
            // Measuring uses the face and size set just above, so those must come first. An
            // advance of 30 centred on x = 105 starts the text at 90.
            cairo_text_extents(cr, t.text.c_str(), &extents);
            x -= extents.x_advance / 2;
        }
        cairo_move_to(cr, x, t.at.y);
        cairo_show_text(cr, t.text.c_str());
    }
}

}  // namespace

bool CairoPdfWriter::Write(const engine::PageDocument& document, const std::string& path,
                           std::string& error) {
    if (document.pages.empty()) {
        error = "the document has no page";
        return false;
    }
    Faces faces;
    faces.regular = FaceOf(fonts_.regular, error);
    if (faces.regular) faces.bold = FaceOf(fonts_.bold, error);
    // bold stays null when either face failed, so this one test covers both, and FaceOf has
    // already set error.
    if (!faces.bold) return false;
    Sink sink;
    sink.file = std::fopen(path.c_str(), "wb");
    if (!sink.file) {
        error = "cannot create " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    const engine::PaperDimensions paper = engine::PaperPoints(document.paper);
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(WriteChunk, &sink, paper.widthPt, paper.heightPt);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document.title.c_str());
    cairo_t* cr = cairo_create(surface);
    // A PDF surface counts in points; after this scale one unit is a millimetre.
    cairo_scale(cr, engine::kPointsPerMm, engine::kPointsPerMm);
    for (const engine::Page& page : document.pages) {
        cairo_save(cr);
        DrawPage(cr, page, faces);
        cairo_restore(cr);
        cairo_show_page(cr);
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // Finishing sends the rest of the PDF through WriteChunk, so the file must still be open here,
    // and the surface's status is complete only afterwards.
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    // fclose flushes what stdio still buffers, so a full disk may show up only here.
    const bool closed = std::fclose(sink.file) == 0;
    if (status != CAIRO_STATUS_SUCCESS || !closed || sink.writeErrno) {
        // A failed write gives the reason first, then a failed close; with neither, cairo's own
        // status text is used.
        const int reason = sink.writeErrno ? sink.writeErrno : (closed ? 0 : errno);
        error = "cannot write " + path + " (" +
                (reason ? std::strerror(reason) : cairo_status_to_string(status)) + ")";
        return false;
    }
    return true;
}

}  // namespace platform
