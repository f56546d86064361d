// Prints a single-colour icon SVG with the given fill colour and a nominal size
// in points (its width and height; the view box is kept).
// Usage: node tint_svg.js IN.svg COLOUR SIZE
'use strict';
const fs = require('fs');
const [file, colour, size] = process.argv.slice(2);
const svg = fs.readFileSync(file, 'utf8');
const open = svg.match(/<svg\b[^>]*>/);
if (!open || !/viewBox=/.test(open[0])) {
  console.error(`tint_svg: ${file} has no <svg> element with a viewBox`);
  process.exit(1);
}
const tag = open[0]
  .replace(/\s(width|height|fill)="[^"]*"/g, '')
  .replace(/^<svg/, `<svg width="${size}" height="${size}" fill="${colour}"`);
process.stdout.write(svg.replace(open[0], tag).trim() + '\n');
