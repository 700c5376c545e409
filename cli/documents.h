// The documents that the build writes from cli/options.h beside --help: the
// manual page's synopsis and options, the bash completion, and the README's
// synopsis. quirvel-cli-docs (generate_docs.cpp) writes them into the build.
#pragma once

#include <string>
#include <string_view>

namespace quirvel::cli {

// The manual page `page` (the source with its version and date filled in)
// with the line manual_synopsis_marker replaced by the synopsis,
// manual_options_marker by the options, and {most_raster_columns} and
// {most_raster_rows} by the grid's limits.
std::string manual_page(std::string_view page);
inline constexpr std::string_view manual_synopsis_marker =
    R"(.\" The synopsis, written by the build from cli/options.h)";
inline constexpr std::string_view manual_options_marker =
    R"(.\" The options, written by the build from cli/options.h)";

// The bash completion: the commands, each command's options, the encodings
// after --encoding, and file names for DATEI.
std::string bash_completion();

// The README `readme` with what stands between readme_begin_marker and
// readme_end_marker replaced by the synopsis. Throws
// std::invalid_argument where the markers are missing.
std::string readme_with_synopsis(std::string_view readme);
inline constexpr std::string_view readme_begin_marker =
    "<!-- The synopsis below is written from cli/options.h by `cmake --build --preset linux "
    "--target readme`; cli_options_test fails while it is stale. -->";
inline constexpr std::string_view readme_end_marker = "<!-- End of the written synopsis. -->";

}  // namespace quirvel::cli
