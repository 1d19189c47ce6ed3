// Not a benchmark: the floor of whole-process runs of `vexmar-cli info` on a schema
// file. It reads the file and parses it as the program's reader does (declaration and
// processing instructions kept), and nothing else: no Qt, no objects.
//   vexmar-so-pugixml ARQUIVO
#include <cstdio>
#include <pugixml.hpp>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("uso: vexmar-so-pugixml ARQUIVO\n", stderr);
        return 2;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result r =
        doc.load_file(argv[1], pugi::parse_default | pugi::parse_declaration | pugi::parse_pi, pugi::encoding_auto);
    if (!r) {
        std::fprintf(stderr, "%s\n", r.description());
        return 1;
    }
    return doc.document_element() ? 0 : 1;
}
