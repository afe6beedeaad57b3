#!/usr/bin/python3
# Cuts the Noto fonts the game's labels need down to the characters the game can show, for
# the browser build: every character of the game's sources and scene/template files (the
# localised labels live in the sources) plus printable ASCII. Uses Debian's fonttools.
#
#   subset_fonts.py OUT_DIR SOURCE_ROOT
#
# Writes each font below into OUT_DIR under its output name, and OUT_DIR/characters.txt.
import pathlib
import sys

from fontTools import subset

NOTO = pathlib.Path('/usr/share/fonts/truetype/noto')
NOTO_CJK = pathlib.Path('/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc')

# Output name -> (font file, face family in a collection or None). The CJK faces keep their
# CFF outlines, hence .otf. A face is picked by its family name, not by its number, so a
# reordered collection cannot swap Japanese and Chinese glyph shapes.
FONTS = {
    'NotoSans-Regular.ttf': (NOTO / 'NotoSans-Regular.ttf', None),
    'NotoSansHebrew-Regular.ttf': (NOTO / 'NotoSansHebrew-Regular.ttf', None),
    'NotoSansCJKjp-Regular.otf': (NOTO_CJK, 'Noto Sans CJK JP'),
    'NotoSansCJKsc-Regular.otf': (NOTO_CJK, 'Noto Sans CJK SC'),
    'NotoSansCJKtc-Regular.otf': (NOTO_CJK, 'Noto Sans CJK TC'),
}

SOURCE_FOLDERS = ('shell', 'hub', 'progress', 'games', 'app', 'engine')
SOURCE_SUFFIXES = ('.cpp', '.h')


def game_characters(root):
    chars = {chr(c) for c in range(0x20, 0x7f)}
    files = [p for folder in SOURCE_FOLDERS for p in (root / folder).rglob('*')
             if p.suffix in SOURCE_SUFFIXES]
    files += list((root / 'assets').rglob('*.json'))
    for path in sorted(files):
        chars.update(c for c in path.read_text(encoding='utf-8') if c.isprintable())
    return ''.join(sorted(chars))


def face_number(path, family):
    from fontTools.ttLib import TTCollection
    collection = TTCollection(str(path), lazy=True)
    for number, font in enumerate(collection.fonts):
        if font['name'].getDebugName(1) == family:
            return number
    raise SystemExit(f'subset_fonts: no face "{family}" in {path}')


def main():
    if len(sys.argv) != 3:
        raise SystemExit('usage: subset_fonts.py OUT_DIR SOURCE_ROOT')
    out = pathlib.Path(sys.argv[1])
    root = pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    chars = game_characters(root)
    (out / 'characters.txt').write_text(chars, encoding='utf-8')
    for name, (path, family) in FONTS.items():
        if not path.is_file():
            raise SystemExit(f'subset_fonts: missing {path} (Debian packages fonts-noto-core, '
                             'fonts-noto-cjk)')
        args = [str(path), f'--text-file={out / "characters.txt"}',
                f'--output-file={out / name}',
                # The default layout features keep what shaping needs (marks, local forms)
                # without the alternates of every CJK glyph; phones need no hinting.
                '--no-hinting', '--desubroutinize',
                '--name-IDs=*', '--notdef-outline']
        if family is not None:
            args.append(f'--font-number={face_number(path, family)}')
        subset.main(args)


if __name__ == '__main__':
    main()
