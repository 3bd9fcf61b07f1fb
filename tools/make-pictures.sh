#!/bin/sh
# Rebuilds the pictures under resources/icons and resources/images.
# Most icons are taken from the Tango icon library (public domain; Debian
# package tango-icon-theme); "aceptar", the PDF mark and the two wide
# pictures are drawn here. Needs rsvg-convert (librsvg2-bin) and ImageMagick.
set -eu
cd "$(dirname "$0")/.."
T=/usr/share/icons/Tango/scalable
OUT=resources/icons
IMG=resources/images
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
FONTR=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
mkdir -p "$OUT" "$IMG"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

icon() { rsvg-convert -w 48 -h 48 "$T/$2.svg" -o "$OUT/$1.png"; }

# Actions of the windows; the same picture for the same action everywhere.
icon nuevo actions/document-new
icon editar apps/accessories-text-editor
icon borrar actions/edit-delete
icon cancelar actions/process-stop
icon salir actions/system-log-out
icon imprimir actions/document-print
icon buscar actions/system-search
icon filtrar actions/edit-find
icon guardar devices/media-floppy
icon anterior actions/go-previous
icon siguiente actions/go-next
icon copiar actions/edit-copy
icon recuperar actions/view-refresh

# The main window's buttons.
icon alumnos apps/system-users
icon tareas categories/applications-office
icon incidencias status/dialog-warning
icon anos mimetypes/x-office-calendar
icon copia actions/document-save
icon configuracion categories/preferences-system
icon diario mimetypes/x-office-address-book
icon tutoria apps/internet-group-chat
icon cores categories/applications-graphics
icon horario actions/appointment-new
icon recibir actions/document-open
icon graficos mimetypes/x-office-spreadsheet
icon acerca apps/help-browser

# "aceptar": a green tick in the same style.
cat > "$tmp/aceptar.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">
  <path d="M8 26 L19 37 L41 11" fill="none" stroke="#2e5e0a" stroke-width="11"
        stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M8 26 L19 37 L41 11" fill="none" stroke="#73d216" stroke-width="7"
        stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M9 25 L19 35 L40 10" fill="none" stroke="#a6e86b" stroke-width="2"
        stroke-linecap="round" stroke-linejoin="round" opacity="0.8"/>
</svg>
SVG
rsvg-convert -w 48 -h 48 "$tmp/aceptar.svg" -o "$OUT/aceptar.png"

# "pdf": a page with a red PDF band.
rsvg-convert -w 48 -h 48 "$T/mimetypes/x-office-document.svg" -o "$tmp/page.png"
convert "$tmp/page.png" -fill '#cc0000' -stroke '#a40000' -draw 'roundrectangle 6,27 41,41 3,3' \
    -stroke none -fill white -font "$FONT" -pointsize 12 -gravity north -annotate +0+28 'PDF' \
    -define png:exclude-chunks=date,time "$OUT/pdf.png"

# Background of the main window: a light strip of school things.
for n in applications-office x-office-address-book x-office-calendar system-users appointment-new; do
    f=$(ls "$T"/*/"$n".svg | head -1)
    rsvg-convert -w 96 -h 96 "$f" -o "$tmp/big-$n.png"
done
convert "$tmp/big-applications-office.png" "$tmp/big-x-office-address-book.png" \
    "$tmp/big-system-users.png" "$tmp/big-x-office-calendar.png" "$tmp/big-appointment-new.png" \
    -background none +smush 28 -channel A -evaluate multiply 0.22 +channel \
    -define png:exclude-chunks=date,time "$IMG/fondo.png"

# Picture of the about box: the program's name on a blue band.
convert -size 480x150 gradient:'#3465a4'-'#204a87' \
    \( "$tmp/big-system-users.png" \) -gravity west -geometry +24+0 -composite \
    -fill white -font "$FONT" -pointsize 27 -gravity west -annotate +140-14 'Xestión de alumnos' \
    -fill '#dbe6f4' -font "$FONTR" -pointsize 15 -gravity west -annotate +142+22 'El curso escolar, en orden' \
    -define png:exclude-chunks=date,time "$IMG/acercade.png"
