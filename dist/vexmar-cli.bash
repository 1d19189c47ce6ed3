# bash completion for vexmar-cli
_vexmar_cli()
{
    local cur prev comando
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    local comandos="info convert render ddl check logical layout import apply dictionary html"

    if [ "$COMP_CWORD" -eq 1 ]; then
        COMPREPLY=($(compgen -W "$comandos --help --version" -- "$cur"))
        return
    fi
    comando=${COMP_WORDS[1]}

    case $prev in
        --template)
            COMPREPLY=($(compgen -W "sqlite postgresql mariadb mysql" -- "$cur"))
            COMPREPLY+=($(compgen -f -X '!*.xml' -- "$cur"))
            compopt -o filenames 2>/dev/null
            return
            ;;
        --xsl)
            COMPREPLY=($(compgen -f -X '!*.xsl' -- "$cur"))
            compopt -o filenames 2>/dev/null
            return
            ;;
        --dialect)
            COMPREPLY=($(compgen -W "postgresql sqlite mariadb" -- "$cur"))
            return
            ;;
        --sqlite|--script)
            COMPREPLY=($(compgen -f -- "$cur"))
            compopt -o filenames 2>/dev/null
            return
            ;;
        -o|--answers|--record)
            COMPREPLY=($(compgen -f -- "$cur"))
            compopt -o filenames 2>/dev/null
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        local opcoes=""
        case $comando in
            info) opcoes="--json" ;;
            ddl) opcoes="-o --template" ;;
            check) opcoes="--template" ;;
            logical) opcoes="--answers --record --integridade --organizar" ;;
            import) opcoes="--sqlite --postgresql --mariadb --script --dialect --template --schema" ;;
            apply) opcoes="--sqlite --postgresql --mariadb --template" ;;
            html) opcoes="--xsl" ;;
        esac
        COMPREPLY=($(compgen -W "$opcoes" -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -f -- "$cur"))
    compopt -o filenames 2>/dev/null
}
complete -F _vexmar_cli vexmar-cli
