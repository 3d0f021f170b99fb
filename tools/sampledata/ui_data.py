"""The editor's and the player's interface files: the string tables lang.bin and
pimloLang.bin, the UI image store's inter.inx and inter.dat, and the player's invitation
icon invite.png."""
import editor_art
import invite_icon
import skin_writer
import string_table_writer
import ui_art

OUTPUTS = ("data/lang.bin", "data/pimloLang.bin", "data/inter.inx", "data/inter.dat", "data/invite.png")


def interface_pictures():
    """{image number: Picture} of every interface picture: the toolkit's and the editor's."""
    pictures = ui_art.toolkit_pictures()
    for ident, picture in editor_art.editor_pictures().items():
        if ident in pictures:
            raise ValueError("image %d is drawn twice" % ident)
        pictures[ident] = picture
    return pictures


def encode_skin(pictures):
    builder = skin_writer.SkinBuilder()
    for ident in sorted(pictures):
        builder.add(ident, pictures[ident])
    return builder.index_bytes(), builder.data_bytes()


def build():
    """{relative path: bytes} of the interface files."""
    index, data = encode_skin(interface_pictures())
    return {
        "data/lang.bin": string_table_writer.encode_lang_bin(),
        "data/pimloLang.bin": string_table_writer.encode_pimlo_lang_bin(),
        "data/inter.inx": index,
        "data/inter.dat": data,
        "data/invite.png": invite_icon.encode_invite_png(),
    }
