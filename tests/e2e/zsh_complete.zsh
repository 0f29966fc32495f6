# Asks zsh's completion system what it offers for a command line, as a user pressing Tab would.
# Usage: zsh -f zsh_complete.zsh <directory holding _kelvo> <command line> <file for the words>
# Every word that a completion function hands to compadd and that matches what is typed is
# appended to the file, one a line.

zmodload zsh/zpty || exit 2
directory=$1 line=$2 words=$3

# Types a command once the shell shows its prompt again: input typed while a command runs would
# meet the terminal's own line editing instead of the shell's.
run() {
  zpty -w completer "$1"
  zpty -r -m completer output '*ready-[0-9]*' || exit 3
}

zpty completer zsh -f -i
# No listing: the words are generated all the same, and no prompt can stop the session.
run "PS1='ready-%!' fpath=(${(q)directory} \$fpath); unsetopt auto_list beep"
run "autoload -Uz compinit; compinit -u -D"
run "compadd() { local -a offered; builtin compadd -O offered \"\$@\";
  print -rl -- \$offered >> ${(q)words}; builtin compadd \"\$@\" }"
zpty -w -n completer "$line"$'\t'
# The line is dropped, then a command runs whose output shows that the completion has ended.
zpty -w completer $'\C-u'"print -r -- completed-\$((6 * 7))"
zpty -r -m completer output '*completed-42*' || exit 3
zpty -d completer
