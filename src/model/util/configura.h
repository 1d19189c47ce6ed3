#pragma once
// The configuration store: recent files, default folders, display switches, the
// auto-save interval and the quick-help text; persisted in "Conf.kiv".

#include <QString>
#include <array>
#include <functional>
#include <pugixml.hpp>

class TConfigura {
public:
    // Defaults, with every folder set to the program's folder.
    explicit TConfigura(const QString& pastaDoPrograma);

    // The auto-save interval the program works with, in minutes. A file edited by hand
    // may hold anything: what is read is brought within these bounds, the same the
    // configuration dialog offers.
    static constexpr int TempoMinimo = 1, TempoMaximo = 60;

    int16_t Tempo = 5;               // auto-save interval, minutes
    QString TextoAjuda;              // quick help ("Flash")
    std::array<QString, 5> Recentes; // 0 = newest
    QString DirLogico;
    QString DirConceitual;
    QString DirAuxiliar;
    QString ArquivoConfiguracao;
    bool MostraOcultos = true;
    bool ExibirLog = false;
    // A conversion's result laid out at its end ("Organizar o resultado da conversão");
    // off, the result keeps the places the conversion gave it.
    bool OrganizarConversao = false;
    // "Gerar Esquema Lógico" converts with the complete referential integrity; written
    // only when set ("IntegridadeCompleta"), so that the file of a user who never set it
    // stays as it was.
    bool IntegridadeCompleta = false;
    QString PastaDoPrograma() const { return m_pasta; }

    // A message box (title, text) with the error icon; headless callers may leave it unset.
    std::function<void(const QString& titulo, const QString& texto)> AoErro;

    // Reads the content under the root APP (its first child CONFIGURACAO, second AJUDA).
    void LeConfiguracao(const pugi::xml_node& raiz);
    // Writes the content into the root's first two children.
    void GravaConfiguracao(pugi::xml_node raiz) const;
    void SetTextoAjuda(const QString& t) { TextoAjuda = t; }
    void SetTempo(int16_t minutos) { Tempo = minutos; }

    // Start-up: loads ArquivoConfiguracao when it exists. False when it exists but cannot
    // be loaded as XML (the caller reports it); the defaults then stay.
    bool CarregaArquivo();
    // Shut-down: the skeleton document filled by GravaConfiguracao, as ISO-8859-1 bytes.
    QByteArray Conteudo() const;
    // Writes Conteudo() to ArquivoConfiguracao; false (with the reason) on failure.
    bool SalvaArquivo(QString* erro = nullptr) const;

private:
    void RestauraPadroes();
    QString m_pasta;
};
