// Prints one icon of an Iconify JSON set as a stand-alone SVG document.
// Usage: node iconify_svg.js icons.json NAME
'use strict';
const fs = require('fs');
const [file, wanted] = process.argv.slice(2);
const set = JSON.parse(fs.readFileSync(file, 'utf8'));
let name = wanted;
for (let hops = 0; !set.icons[name]; ++hops) {
  const alias = set.aliases && set.aliases[name];
  if (!alias || hops > 8) {
    console.error(`iconify_svg: no icon "${wanted}" in ${file}`);
    process.exit(1);
  }
  name = alias.parent;
}
const icon = set.icons[name];
const width = icon.width || set.width || 16;
const height = icon.height || set.height || 16;
process.stdout.write(
  `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" ` +
  `width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">${icon.body}</svg>\n`);
