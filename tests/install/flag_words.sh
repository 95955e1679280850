# last_of KIND WORDS...: the last of WORDS of the kind KIND (a regular
# expression), empty where none is. Where compiler or linker flags name an
# option of one kind more than once, that is the one that counts. Sourced by
# the checks that read compile and link lines.
last_of() {
    local kind=$1 found="" word
    shift
    for word; do [[ $word =~ $kind ]] && found=$word; done
    echo "$found"
}
