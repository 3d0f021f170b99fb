"""The editor's and the player's interface files: the string tables lang.bin and
pimloLang.bin (and, with the UI image store, inter.inx and inter.dat)."""
import string_table_writer

OUTPUTS = ("data/lang.bin", "data/pimloLang.bin")


def build():
    """{relative path: bytes} of the interface files."""
    return {
        "data/lang.bin": string_table_writer.encode_lang_bin(),
        "data/pimloLang.bin": string_table_writer.encode_pimlo_lang_bin(),
    }
