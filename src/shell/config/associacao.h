#pragma once
// Linking the schema files to the program the way a Linux desktop expects: a
// shared-mime-info type and a desktop entry in the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share), so that opening a schema file from a file
// manager starts the program with the file's path as its first argument.

#include <QString>
#include <functional>

// True when both the MIME package file (declaring ext) and the desktop entry are
// installed in the user's data folder. ext is given with its dot (".vxd").
bool ExtensaoRegistrada(const QString& ext);

// Installs the MIME type, the desktop entry and the program's icon. With notifica, asks
// the desktop to refresh its caches (update-mime-database, update-desktop-database)
// when those tools are installed; their failures are ignored. Returns false with the
// reason in *erro when a folder or file cannot be written; it never throws.
// indiceIcone is part of the caller's interface but has no meaning here (see the .cpp).
bool RegistraExtensao(const QString& ext, const QString& nomeDoTipo, const QString& descricao, bool notifica,
                      int indiceIcone, const QString& programa, QString* erro = nullptr);

// Opens a file or address with the desktop's default handler. An existing local path
// is opened as a file; anything with a scheme (http:, mailto:, file:) as it is.
// True when the desktop accepted the request.
bool AbreNoSistema(const QString& texto);
// What AbreNoSistema does: the desktop's handler by default. Tests put a recorder here so
// that no browser starts.
extern std::function<bool(const QString& texto)> AberturaNoSistema;
