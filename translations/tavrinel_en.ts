<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>Usage: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[options]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Arguments:</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Displays help on commandline options.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Displays help including Qt specific options.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Displays version information.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unknown option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unknown options: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Missing value after &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Unexpected value after &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>capture</name>
    <message>
        <source>已过时</source>
        <translation>out of date</translation>
    </message>
    <message>
        <source>已过时：按钮的大小、文字或字体改了，请按“生成图片”</source>
        <translation>Out of date: the button&apos;s size, caption or font changed; press Generate</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>the column &apos;%1&apos; appears twice in the header</source>
        <translation>the column &apos;%1&apos; appears twice in the header</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>cannot be read (%1)</translation>
    </message>
    <message>
        <source>the file is empty; it needs a header row</source>
        <translation>the file is empty; it needs a header row</translation>
    </message>
    <message>
        <source>row %1 (line %2) has %3 columns, the header has %4</source>
        <translation>row %1 (line %2) has %3 columns, the header has %4</translation>
    </message>
    <message>
        <source>%1 columns, the header has %2</source>
        <translation>%1 columns, the header has %2</translation>
    </message>
    <message>
        <source>status %1</source>
        <translation>status %1</translation>
    </message>
    <message>
        <source>Draws one button per row of a CSV file with the columns text, width, height, style, font and output (any may be missing; the options give their values then).</source>
        <translation>Draws one button per row of a CSV file with the columns text, width, height, style, font and output (any may be missing; the options give their values then).</translation>
    </message>
    <message>
        <source>the table, UTF-8 with a header row</source>
        <translation>the table, UTF-8 with a header row</translation>
    </message>
    <message>
        <source>no CSV file given; see &apos;tavrinel batch --help&apos;</source>
        <translation>no CSV file given; see &apos;tavrinel batch --help&apos;</translation>
    </message>
    <message>
        <source>one CSV file at a time; see &apos;tavrinel batch --help&apos;</source>
        <translation>one CSV file at a time; see &apos;tavrinel batch --help&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number from 1 to %2</source>
        <translation>&apos;%1&apos; is not a number from 1 to %2</translation>
    </message>
    <message>
        <source>%1 buttons, %2 files in %3 s</source>
        <translation>%1 buttons, %2 files in %3 s</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>the style: a file, or a name from the style folder (default: the built-in style)</source>
        <translation>the style: a file, or a name from the style folder (default: the built-in style)</translation>
    </message>
    <message>
        <source>the caption (default: 示例按钮)</source>
        <translation>the caption (default: 示例按钮)</translation>
    </message>
    <message>
        <source>the caption&apos;s font, as &quot;Family,11,bold&quot; (default: Noto Sans CJK SC at 12 pixels)</source>
        <translation>the caption&apos;s font, as &quot;Family,11,bold&quot; (default: Noto Sans CJK SC at 12 pixels)</translation>
    </message>
    <message>
        <source>the looks to draw, any of %1 (default: %2)</source>
        <translation>the looks to draw, any of %1 (default: %2)</translation>
    </message>
    <message>
        <source>a colour behind the button (default: transparent for png, the style&apos;s window colour for bmp)</source>
        <translation>a colour behind the button (default: transparent for png, the style&apos;s window colour for bmp)</translation>
    </message>
    <message>
        <source>one file with the looks stacked top to bottom</source>
        <translation>one file with the looks stacked top to bottom</translation>
    </message>
    <message>
        <source>the looks&apos; file name suffixes: zh (_正常 ...) or en (_normal ...)</source>
        <translation>the looks&apos; file name suffixes: zh (_正常 ...) or en (_normal ...)</translation>
    </message>
    <message>
        <source>the file name; each look&apos;s suffix goes before its extension (default: button.bmp)</source>
        <translation>the file name; each look&apos;s suffix goes before its extension (default: button.bmp)</translation>
    </message>
    <message>
        <source>replace files that exist</source>
        <translation>replace files that exist</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a length from 1 to %2</source>
        <translation>&apos;%1&apos; is not a length from 1 to %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a size WxH</source>
        <translation>&apos;%1&apos; is not a size WxH</translation>
    </message>
    <message>
        <source>%1 is not a size from 1x1 to %2x%2</source>
        <translation>%1 is not a size from 1x1 to %2x%2</translation>
    </message>
    <message>
        <source>no font family &apos;%1&apos; on this system</source>
        <translation>no font family &apos;%1&apos; on this system</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a size from 1 to %2 pixels</source>
        <translation>&apos;%1&apos; is not a size from 1 to %2 pixels</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither a size nor one of bold, italic, underline, strikeout, normal</source>
        <translation>&apos;%1&apos; is neither a size nor one of bold, italic, underline, strikeout, normal</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a state; the states are %2</source>
        <translation>&apos;%1&apos; is not a state; the states are %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a colour such as #ffffff or white</source>
        <translation>&apos;%1&apos; is not a colour such as #ffffff or white</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a scale; use 1, 1.5, 2 or 3</source>
        <translation>&apos;%1&apos; is not a scale; use 1, 1.5, 2 or 3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither zh nor en</source>
        <translation>&apos;%1&apos; is neither zh nor en</translation>
    </message>
    <message>
        <source>%1x%2 at scale %3 makes a picture larger than %4 MiB</source>
        <translation>%1x%2 at scale %3 makes a picture larger than %4 MiB</translation>
    </message>
    <message>
        <source>the file exists; --force replaces it</source>
        <translation>the file exists; --force replaces it</translation>
    </message>
    <message>
        <source>not enough memory for the picture</source>
        <translation>not enough memory for the picture</translation>
    </message>
    <message>
        <source>the picture could not be encoded</source>
        <translation>the picture could not be encoded</translation>
    </message>
    <message>
        <source>
Commands:
</source>
        <translation>
Commands:
</translation>
    </message>
    <message>
        <source>
&apos;tavrinel COMMAND --help&apos; tells the options of a command.
With no arguments, tavrinel opens its window.
</source>
        <translation>
&apos;tavrinel COMMAND --help&apos; tells the options of a command.
With no arguments, tavrinel opens its window.
</translation>
    </message>
    <message>
        <source>Tavrinel makes push-button images.</source>
        <translation>Tavrinel makes push-button images.</translation>
    </message>
    <message>
        <source>what to do</source>
        <translation>what to do</translation>
    </message>
    <message>
        <source>no command given; see &apos;tavrinel --help&apos;</source>
        <translation>no command given; see &apos;tavrinel --help&apos;</translation>
    </message>
    <message>
        <source>unknown command; see &apos;tavrinel --help&apos;</source>
        <translation>unknown command; see &apos;tavrinel --help&apos;</translation>
    </message>
    <message>
        <source>line %1 is not UTF-8 text</source>
        <translation>line %1 is not UTF-8 text</translation>
    </message>
    <message>
        <source>the field on line %1 is longer than %2 bytes</source>
        <translation>the field on line %1 is longer than %2 bytes</translation>
    </message>
    <message>
        <source>the quote opened on line %1 is never closed</source>
        <translation>the quote opened on line %1 is never closed</translation>
    </message>
    <message>
        <source>line %1 has text after a closing quote</source>
        <translation>line %1 has text after a closing quote</translation>
    </message>
    <message>
        <source>Draws a button&apos;s looks into image files, one file a look.</source>
        <translation>Draws a button&apos;s looks into image files, one file a look.</translation>
    </message>
    <message>
        <source>unexpected argument; see &apos;tavrinel render --help&apos;</source>
        <translation>unexpected argument; see &apos;tavrinel render --help&apos;</translation>
    </message>
    <message>
        <source>no style named &apos;%1&apos; in %2; &apos;tavrinel styles&apos; lists them</source>
        <translation>no style named &apos;%1&apos; in %2; &apos;tavrinel styles&apos; lists them</translation>
    </message>
    <message>
        <source>&apos;%1&apos; names several styles; give the file name</source>
        <translation>&apos;%1&apos; names several styles; give the file name</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2)</source>
        <translation>%1 cannot be read (%2)</translation>
    </message>
    <message>
        <source>%1 is not a style: %2</source>
        <translation>%1 is not a style: %2</translation>
    </message>
    <message>
        <source>the style engine refused %1 (code %2)</source>
        <translation>the style engine refused %1 (code %2)</translation>
    </message>
    <message>
        <source>Lists the style folder: each style&apos;s name, a tab and its path.</source>
        <translation>Lists the style folder: each style&apos;s name, a tab and its path.</translation>
    </message>
    <message>
        <source>unexpected argument; see &apos;tavrinel styles --help&apos;</source>
        <translation>unexpected argument; see &apos;tavrinel styles --help&apos;</translation>
    </message>
    <message>
        <source>draw one button&apos;s states into image files</source>
        <translation>draw one button&apos;s states into image files</translation>
    </message>
    <message>
        <source>draw one button per row of a CSV file</source>
        <translation>draw one button per row of a CSV file</translation>
    </message>
    <message>
        <source>list the styles that --style NAME finds</source>
        <translation>list the styles that --style NAME finds</translation>
    </message>
    <message>
        <source>tell every problem of style files</source>
        <translation>tell every problem of style files</translation>
    </message>
    <message>
        <source>draw every style of a folder on one contact sheet</source>
        <translation>draw every style of a folder on one contact sheet</translation>
    </message>
    <message>
        <source>write a commented starter style into the style folder</source>
        <translation>write a commented starter style into the style folder</translation>
    </message>
    <message>
        <source>Lists every problem of each style file as FILE:LINE:COLUMN: error|warning: text. Exit status: 0 clean or warnings only, 1 errors, 2 a file that cannot be read.</source>
        <translation>Lists every problem of each style file as FILE:LINE:COLUMN: error|warning: text. Exit status: 0 clean or warnings only, 1 errors, 2 a file that cannot be read.</translation>
    </message>
    <message>
        <source>style files to check</source>
        <translation>style files to check</translation>
    </message>
    <message>
        <source>no file given; see --help</source>
        <translation>no file given; see --help</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>a folder, not a style file</source>
        <translation>a folder, not a style file</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>Writes a contact sheet of every style in FOLDER (the style folder when none is given): a row per style, its name and the example button in every look, as a PNG image.</source>
        <translation>Writes a contact sheet of every style in FOLDER (the style folder when none is given): a row per style, its name and the example button in every look, as a PNG image.</translation>
    </message>
    <message>
        <source>the sheet&apos;s file (PNG)</source>
        <translation>the sheet&apos;s file (PNG)</translation>
    </message>
    <message>
        <source>the buttons&apos; caption</source>
        <translation>the buttons&apos; caption</translation>
    </message>
    <message>
        <source>the buttons&apos; size in pixels</source>
        <translation>the buttons&apos; size in pixels</translation>
    </message>
    <message>
        <source>replace an existing sheet</source>
        <translation>replace an existing sheet</translation>
    </message>
    <message>
        <source>the folder of styles</source>
        <translation>the folder of styles</translation>
    </message>
    <message>
        <source>give one FOLDER at most</source>
        <translation>give one FOLDER at most</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>not a folder</translation>
    </message>
    <message>
        <source>already exists; --force replaces it</source>
        <translation>already exists; --force replaces it</translation>
    </message>
    <message>
        <source>holds no style</source>
        <translation>holds no style</translation>
    </message>
    <message>
        <source>a style needs a name</source>
        <translation>a style needs a name</translation>
    </message>
    <message>
        <source>a name cannot hold &quot;/&quot;; the style goes into the style folder</source>
        <translation>a name cannot hold &quot;/&quot;; the style goes into the style folder</translation>
    </message>
    <message>
        <source>a name beginning with &quot;.&quot; would be hidden from the style list</source>
        <translation>a name beginning with &quot;.&quot; would be hidden from the style list</translation>
    </message>
    <message>
        <source>a name is one line</source>
        <translation>a name is one line</translation>
    </message>
    <message>
        <source>Writes a commented starter style NAME.she into the style folder and prints its path.</source>
        <translation>Writes a commented starter style NAME.she into the style folder and prints its path.</translation>
    </message>
    <message>
        <source>replace a style of that name</source>
        <translation>replace a style of that name</translation>
    </message>
    <message>
        <source>write into FOLDER instead of the style folder</source>
        <translation>write into FOLDER instead of the style folder</translation>
    </message>
    <message>
        <source>the style&apos;s name and file name</source>
        <translation>the style&apos;s name and file name</translation>
    </message>
    <message>
        <source>give one NAME; see --help</source>
        <translation>give one NAME; see --help</translation>
    </message>
    <message>
        <source>no such folder</source>
        <translation>no such folder</translation>
    </message>
    <message>
        <source>is not a file and is left alone</source>
        <translation>is not a file and is left alone</translation>
    </message>
    <message>
        <source>the style engine cannot be loaded (%1)</source>
        <translation>the style engine cannot be loaded (%1)</translation>
    </message>
    <message>
        <source>device pixels per pixel: 1, 1.5, 2 or 3, or a list such as 1,2 for pictures at each (default: 1)</source>
        <translation>device pixels per pixel: 1, 1.5, 2 or 3, or a list such as 1,2 for pictures at each (default: 1)</translation>
    </message>
    <message>
        <source>also or instead: the sheet as a web page of live buttons in DIR</source>
        <translation>also or instead: the sheet as a web page of live buttons in DIR</translation>
    </message>
    <message>
        <source>-o FILE names the sheet to write, --html DIR the page</source>
        <translation>-o FILE names the sheet to write, --html DIR the page</translation>
    </message>
    <message>
        <source>no style could be drawn</source>
        <translation>no style could be drawn</translation>
    </message>
    <message>
        <source>the style cannot be read again for its nine-slice margins</source>
        <translation>the style cannot be read again for its nine-slice margins</translation>
    </message>
    <message>
        <source>with --sprite: a style sheet with one class per button and its :hover, :active and :disabled looks</source>
        <translation>with --sprite: a style sheet with one class per button and its :hover, :active and :disabled looks</translation>
    </message>
    <message>
        <source>with --css: a page that shows the sheet&apos;s buttons as real buttons</source>
        <translation>with --css: a page that shows the sheet&apos;s buttons as real buttons</translation>
    </message>
    <message>
        <source>beside each picture, a JSON file with its stretch margins (left, top, right, bottom) at each scale</source>
        <translation>beside each picture, a JSON file with its stretch margins (left, top, right, bottom) at each scale</translation>
    </message>
    <message>
        <source>needs a file name</source>
        <translation>needs a file name</translation>
    </message>
    <message>
        <source>needs --sprite: the style sheet moves one picture of all the looks</source>
        <translation>needs --sprite: the style sheet moves one picture of all the looks</translation>
    </message>
    <message>
        <source>needs --css: the page shows the style sheet&apos;s buttons</source>
        <translation>needs --css: the page shows the style sheet&apos;s buttons</translation>
    </message>
    <message>
        <source>svg is written one file a look; leave out --sprite</source>
        <translation>svg is written one file a look; leave out --sprite</translation>
    </message>
    <message>
        <source>an svg picture is sharp at any scale; leave out --scale</source>
        <translation>an svg picture is sharp at any scale; leave out --scale</translation>
    </message>
    <message>
        <source>two buttons would have the class .%1 (%2 and %3); give them output names that differ in more than case and punctuation</source>
        <translation>two buttons would have the class .%1 (%2 and %3); give them output names that differ in more than case and punctuation</translation>
    </message>
    <message>
        <source>is also the name of a picture</source>
        <translation>is also the name of a picture</translation>
    </message>
    <message>
        <source>the page and the style sheet are the same file</source>
        <translation>the page and the style sheet are the same file</translation>
    </message>
    <message>
        <source>%1: row %2</source>
        <translation>%1: row %2</translation>
    </message>
    <message>
        <source>the style folder does not exist</source>
        <translation>the style folder does not exist</translation>
    </message>
    <message>
        <source>given more than once; give it once</source>
        <translation>given more than once; give it once</translation>
    </message>
    <message>
        <source>an empty value; leave the option out for its default</source>
        <translation>an empty value; leave the option out for its default</translation>
    </message>
    <message>
        <source>needs the normal look among --states: the style sheet&apos;s resting rule shows it</source>
        <translation>needs the normal look among --states: the style sheet&apos;s resting rule shows it</translation>
    </message>
    <message>
        <source>dresses one button; use it with &apos;tavrinel render&apos;</source>
        <translation>dresses one button; use it with &apos;tavrinel render&apos;</translation>
    </message>
    <message>
        <source>bmp, png, svg or 9.png, Android&apos;s nine-patch (default: from the output&apos;s extension, else bmp)</source>
        <translation>bmp, png, svg or 9.png, Android&apos;s nine-patch (default: from the output&apos;s extension, else bmp)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a format; use bmp, png, svg or 9.png</source>
        <translation>&apos;%1&apos; is not a format; use bmp, png, svg or 9.png</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number of pixels from 0 to %2</source>
        <translation>&apos;%1&apos; is not a number of pixels from 0 to %2</translation>
    </message>
    <message>
        <source>%1 is not an extension this command writes; use .bmp, .png, .9.png or .svg</source>
        <translation>%1 is not an extension this command writes; use .bmp, .png, .9.png or .svg</translation>
    </message>
    <message>
        <source>&apos;%1&apos; would write %2 bytes into %3; leave out --format or change the name</source>
        <translation>&apos;%1&apos; would write %2 bytes into %3; leave out --format or change the name</translation>
    </message>
    <message>
        <source>the custom property %1 refers to itself through var() (a loop)</source>
        <translation>the custom property %1 refers to itself through var() (a loop)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a colour the style format has; %2 is used</source>
        <translation>&quot;%1&quot; is not a colour the style format has; %2 is used</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a length in pixels; %2 is used</source>
        <translation>&quot;%1&quot; is not a length in pixels; %2 is used</translation>
    </message>
    <message>
        <source>only linear gradients can be expressed; the background colour is used</source>
        <translation>only linear gradients can be expressed; the background colour is used</translation>
    </message>
    <message>
        <source>the sides of a border differ; the top side&apos;s is used for all</source>
        <translation>the sides of a border differ; the top side&apos;s is used for all</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is drawn solid</source>
        <translation>&quot;%1&quot; is drawn solid</translation>
    </message>
    <message>
        <source>an upright face is used</source>
        <translation>an upright face is used</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be expressed; left out</source>
        <translation>&quot;%1&quot; cannot be expressed; left out</translation>
    </message>
    <message>
        <source>only the first text shadow is drawn</source>
        <translation>only the first text shadow is drawn</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is left out</source>
        <translation>&quot;%1&quot; is left out</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be expressed in a style; left out</source>
        <translation>&quot;%1&quot; cannot be expressed in a style; left out</translation>
    </message>
    <message>
        <source>larger than %1 MiB; a style sheet of buttons is far smaller</source>
        <translation>larger than %1 MiB; a style sheet of buttons is far smaller</translation>
    </message>
    <message>
        <source>not a CSS file (it holds NUL bytes)</source>
        <translation>not a CSS file (it holds NUL bytes)</translation>
    </message>
    <message>
        <source>not a CSS file (not UTF-8 text)</source>
        <translation>not a CSS file (not UTF-8 text)</translation>
    </message>
    <message>
        <source>not CSS: it holds no rules</source>
        <translation>not CSS: it holds no rules</translation>
    </message>
    <message>
        <source>no rule matches %1</source>
        <translation>no rule matches %1</translation>
    </message>
    <message>
        <source>no rule names the class &quot;%1&quot;</source>
        <translation>no rule names the class &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Writes a style whose button looks are what a browser computes for one element of the given CSS files in each look (resting, :hover, :active, :disabled, :focus-visible and, with class &quot;active&quot;, toggled on), and whose other kinds are a plain look made from its font and colours. What the style format cannot express is named in a warning.</source>
        <translation>Writes a style whose button looks are what a browser computes for one element of the given CSS files in each look (resting, :hover, :active, :disabled, :focus-visible and, with class &quot;active&quot;, toggled on), and whose other kinds are a plain look made from its font and colours. What the style format cannot express is named in a warning.</translation>
    </message>
    <message>
        <source>the element&apos;s classes, as in its class attribute (none for a framework that dresses bare elements)</source>
        <translation>the element&apos;s classes, as in its class attribute (none for a framework that dresses bare elements)</translation>
    </message>
    <message>
        <source>the element&apos;s name (default: button)</source>
        <translation>the element&apos;s name (default: button)</translation>
    </message>
    <message>
        <source>the colour scheme @media (prefers-color-scheme) rules ask for: light or dark (default: light)</source>
        <translation>the colour scheme @media (prefers-color-scheme) rules ask for: light or dark (default: light)</translation>
    </message>
    <message>
        <source>the style&apos;s name (default: the file&apos;s name)</source>
        <translation>the style&apos;s name (default: the file&apos;s name)</translation>
    </message>
    <message>
        <source>the style file to write</source>
        <translation>the style file to write</translation>
    </message>
    <message>
        <source>replace an existing style file</source>
        <translation>replace an existing style file</translation>
    </message>
    <message>
        <source>CSS files</source>
        <translation>CSS files</translation>
    </message>
    <message>
        <source>no CSS file given; see --help</source>
        <translation>no CSS file given; see --help</translation>
    </message>
    <message>
        <source>not an element name</source>
        <translation>not an element name</translation>
    </message>
    <message>
        <source>the scheme is light or dark</source>
        <translation>the scheme is light or dark</translation>
    </message>
    <message>
        <source>give the style file to write</source>
        <translation>give the style file to write</translation>
    </message>
    <message>
        <source>its folder does not exist</source>
        <translation>its folder does not exist</translation>
    </message>
    <message>
        <source>Imported from %1</source>
        <translation>Imported from %1</translation>
    </message>
    <message>
        <source>a block lacks its closing }</source>
        <translation>a block lacks its closing }</translation>
    </message>
    <message>
        <source>a } closes nothing</source>
        <translation>a } closes nothing</translation>
    </message>
    <message>
        <source>@%1 lacks its ; or block</source>
        <translation>@%1 lacks its ; or block</translation>
    </message>
    <message>
        <source>a selector lacks its { block</source>
        <translation>a selector lacks its { block</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a declaration</source>
        <translation>&quot;%1&quot; is not a declaration</translation>
    </message>
    <message>
        <source>not a style file (not a regular file)</source>
        <translation>not a style file (not a regular file)</translation>
    </message>
    <message>
        <source>not enough memory for the sheet</source>
        <translation>not enough memory for the sheet</translation>
    </message>
    <message>
        <source>write a style from the CSS of a web button</source>
        <translation>write a style from the CSS of a web button</translation>
    </message>
    <message>
        <source>a Qt style sheet for QPushButton that draws it from the pictures; with scale 2, FILE@2x beside it for screens at ratio 2</source>
        <translation>a Qt style sheet for QPushButton that draws it from the pictures; with scale 2, FILE@2x beside it for screens at ratio 2</translation>
    </message>
    <message>
        <source>a Godot 3 theme whose Button draws each state from the pictures</source>
        <translation>a Godot 3 theme whose Button draws each state from the pictures</translation>
    </message>
    <message>
        <source>pixels added to each stretch margin, for engines that filter the picture (default: 0)</source>
        <translation>pixels added to each stretch margin, for engines that filter the picture (default: 0)</translation>
    </message>
    <message>
        <source>a nine-patch is one picture a look; leave out --sprite</source>
        <translation>a nine-patch is one picture a look; leave out --sprite</translation>
    </message>
    <message>
        <source>draws from png or bmp pictures</source>
        <translation>draws from png or bmp pictures</translation>
    </message>
    <message>
        <source>a style sheet takes one picture a look; leave out --sprite</source>
        <translation>a style sheet takes one picture a look; leave out --sprite</translation>
    </message>
    <message>
        <source>warning: %1: row %2</source>
        <translation>warning: %1: row %2</translation>
    </message>
    <message>
        <source>is no manifest of this program (%1); remove it, and the next --update draws every row again</source>
        <translation>is no manifest of this program (%1); remove it, and the next --update draws every row again</translation>
    </message>
    <message numerus="yes">
        <source>nothing removed: %n row(s) could not be read, and their files are not known</source>
        <translation>
            <numerusform>nothing removed: %n row could not be read, and its files are not known</numerusform>
            <numerusform>nothing removed: %n rows could not be read, and their files are not known</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 buttons, %2 files, %3 up to date</source>
        <translation>%1 buttons, %2 files, %3 up to date</translation>
    </message>
    <message>
        <source>, %1 changed by hand and kept (--force draws them again)</source>
        <translation>, %1 changed by hand and kept (--force draws them again)</translation>
    </message>
    <message>
        <source>, %1 removed</source>
        <translation>, %1 removed</translation>
    </message>
    <message>
        <source> in %1 s</source>
        <translation> in %1 s</translation>
    </message>
    <message>
        <source>rows drawn at once (default: the number of cores, no more than the rows call for)</source>
        <translation>rows drawn at once (default: the number of cores, no more than the rows call for)</translation>
    </message>
    <message>
        <source>let the table&apos;s outputs (and --css, --html) lie outside the output folder, that of -o (else the current folder)</source>
        <translation>let the table&apos;s outputs (and --css, --html) lie outside the output folder, that of -o (else the current folder)</translation>
    </message>
    <message>
        <source>does not go with --shard: each part writes its own style sheet, and merge-css joins them</source>
        <translation>does not go with --shard: each part writes its own style sheet, and merge-css joins them</translation>
    </message>
    <message>
        <source>unknown column &apos;%1&apos; in the header; the columns are text, width, height, style, font, output, icon</source>
        <translation>unknown column &apos;%1&apos; in the header; the columns are text, width, height, style, font, output, icon</translation>
    </message>
    <message>
        <source>%1 is outside the output folder %2 (that of -o, else the current folder); --allow-outside writes it there</source>
        <translation>%1 is outside the output folder %2 (that of -o, else the current folder); --allow-outside writes it there</translation>
    </message>
    <message>
        <source>%1: row %2: %3</source>
        <translation>%1: row %2: %3</translation>
    </message>
    <message>
        <source>rows %1 and %2 both write %3; give each row outputs of its own</source>
        <translation>rows %1 and %2 both write %3; give each row outputs of its own</translation>
    </message>
    <message>
        <source>no rows were left to draw</source>
        <translation>no rows were left to draw</translation>
    </message>
    <message numerus="yes">
        <source>rows %1 were not drawn</source>
        <translation>
            <numerusform>row %1 was not drawn</numerusform>
            <numerusform>rows %1 were not drawn</numerusform>
        </translation>
    </message>
    <message>
        <source>rows %1 and on to %2 in steps of %3 (%4 rows) were not drawn</source>
        <translation>rows %1 and on to %2 in steps of %3 (%4 rows) were not drawn</translation>
    </message>
    <message>
        <source>draw only the rows whose files are missing or out of date, as the manifest beside the outputs tells; the others keep their files</source>
        <translation>draw only the rows whose files are missing or out of date, as the manifest beside the outputs tells; the others keep their files</translation>
    </message>
    <message>
        <source>with --update: remove the files an earlier run of this table drew for rows it no longer has</source>
        <translation>with --update: remove the files an earlier run of this table drew for rows it no longer has</translation>
    </message>
    <message>
        <source>draw only part K of N of the rows (K from 1; N alone takes K from JOB_COMPLETION_INDEX, counted from 0)</source>
        <translation>draw only part K of N of the rows (K from 1; N alone takes K from JOB_COMPLETION_INDEX, counted from 0)</translation>
    </message>
    <message>
        <source>with --update: stay, and draw again what a change of the table, a style or another file read makes out of date, until Ctrl+C</source>
        <translation>with --update: stay, and draw again what a change of the table, a style or another file read makes out of date, until Ctrl+C</translation>
    </message>
    <message>
        <source>was changed since it was drawn; --force draws it again</source>
        <translation>was changed since it was drawn; --force draws it again</translation>
    </message>
    <message>
        <source>is no longer the file this table drew; kept</source>
        <translation>is no longer the file this table drew; kept</translation>
    </message>
    <message>
        <source>was changed since it was drawn; kept (--force removes it)</source>
        <translation>was changed since it was drawn; kept (--force removes it)</translation>
    </message>
    <message>
        <source>cannot be removed</source>
        <translation>cannot be removed</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not one of %2</source>
        <translation>&apos;%1&apos; is not one of %2</translation>
    </message>
    <message>
        <source>the button&apos;s size in pixels, each 1 to 4096 or auto (sized to the caption and icon); auto alone for both (default: 130x35)</source>
        <translation>the button&apos;s size in pixels, each 1 to 4096 or auto (sized to the caption and icon); auto alone for both (default: 130x35)</translation>
    </message>
    <message>
        <source>a caption that does not fit the size: warn, error (the button is refused) or shrink (a smaller caption, down to 70 %) (default: warn)</source>
        <translation>a caption that does not fit the size: warn, error (the button is refused) or shrink (a smaller caption, down to 70 %) (default: warn)</translation>
    </message>
    <message>
        <source>an SVG or PNG icon beside the caption; an SVG&apos;s currentColor takes the caption&apos;s colour</source>
        <translation>an SVG or PNG icon beside the caption; an SVG&apos;s currentColor takes the caption&apos;s colour</translation>
    </message>
    <message>
        <source>where the icon stands: left, right, top or only (no caption) (default: left)</source>
        <translation>where the icon stands: left, right, top or only (no caption) (default: left)</translation>
    </message>
    <message>
        <source>the icon&apos;s side in pixels, 1 to 1024, scaled with --scale (default: 16)</source>
        <translation>the icon&apos;s side in pixels, 1 to 1024, scaled with --scale (default: 16)</translation>
    </message>
    <message>
        <source>in SVG files, the caption as the outlines of its letters, the same where its font is missing</source>
        <translation>in SVG files, the caption as the outlines of its letters, the same where its font is missing</translation>
    </message>
    <message>
        <source>is a folder, not an icon file</source>
        <translation>is a folder, not an icon file</translation>
    </message>
    <message>
        <source>is no regular file (a FIFO, a device or a socket)</source>
        <translation>is no regular file (a FIFO, a device or a socket)</translation>
    </message>
    <message>
        <source>is %1 MiB; an icon file may be at most %2 MiB</source>
        <translation>is %1 MiB; an icon file may be at most %2 MiB</translation>
    </message>
    <message>
        <source>cannot be read as a whole regular file of at most %1 MiB</source>
        <translation>cannot be read as a whole regular file of at most %1 MiB</translation>
    </message>
    <message>
        <source>the caption needs a button of %1; a side may be at most %2</source>
        <translation>the caption needs a button of %1; a side may be at most %2</translation>
    </message>
    <message>
        <source>the caption needs %1, the button is %2</source>
        <translation>the caption needs %1, the button is %2</translation>
    </message>
    <message>
        <source>the caption needs %1 even at %2 % of its size, the button is %3</source>
        <translation>the caption needs %1 even at %2 % of its size, the button is %3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number of pixels from 1 to %2</source>
        <translation>&apos;%1&apos; is not a number of pixels from 1 to %2</translation>
    </message>
    <message>
        <source>row %1, column %2</source>
        <translation>row %1, column %2</translation>
    </message>
    <message>
        <source>row %1, column %2 (%3)</source>
        <translation>row %1, column %2 (%3)</translation>
    </message>
    <message>
        <source>%1 holds a NUL byte (line %2)</source>
        <translation>%1 holds a NUL byte (line %2)</translation>
    </message>
    <message>
        <source>a dependency file naming every file read, in Make&apos;s form, for Make, Ninja and CMake (replaced at every run)</source>
        <translation>a dependency file naming every file read, in Make&apos;s form, for Make, Ninja and CMake (replaced at every run)</translation>
    </message>
    <message>
        <source>a file name with a line break cannot be written into a dependency file</source>
        <translation>a file name with a line break cannot be written into a dependency file</translation>
    </message>
    <message>
        <source>a sheet of %1 styles at %2 would be larger than %3 MiB</source>
        <translation>a sheet of %1 styles at %2 would be larger than %3 MiB</translation>
    </message>
    <message>
        <source>is not the style sheet of a part of a batch (--shard)</source>
        <translation>is not the style sheet of a part of a batch (--shard)</translation>
    </message>
    <message>
        <source>holds row %1 as %2 does; is a part given twice?</source>
        <translation>holds row %1 as %2 does; is a part given twice?</translation>
    </message>
    <message>
        <source>rows %1 and %2 both have the class .%3</source>
        <translation>rows %1 and %2 both have the class .%3</translation>
    </message>
    <message>
        <source>Joins the style sheets that the parts of a batch (batch --shard K/N --css FILE) wrote into the one sheet the whole batch would have written.</source>
        <translation>Joins the style sheets that the parts of a batch (batch --shard K/N --css FILE) wrote into the one sheet the whole batch would have written.</translation>
    </message>
    <message>
        <source>the parts&apos; style sheets, every part once</source>
        <translation>the parts&apos; style sheets, every part once</translation>
    </message>
    <message>
        <source>the style sheet to write (needed)</source>
        <translation>the style sheet to write (needed)</translation>
    </message>
    <message>
        <source>replace the sheet if it exists</source>
        <translation>replace the sheet if it exists</translation>
    </message>
    <message>
        <source>no sheet to write; give -o FILE</source>
        <translation>no sheet to write; give -o FILE</translation>
    </message>
    <message>
        <source>no style sheets given; see &apos;tavrinel merge-css --help&apos;</source>
        <translation>no style sheets given; see &apos;tavrinel merge-css --help&apos;</translation>
    </message>
    <message>
        <source>is also one of the parts</source>
        <translation>is also one of the parts</translation>
    </message>
    <message>
        <source>no file</source>
        <translation>no file</translation>
    </message>
    <message>
        <source>part %1 of %2 is missing</source>
        <translation>part %1 of %2 is missing</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not K/N with N from 1 to %2</source>
        <translation>&apos;%1&apos; is not K/N with N from 1 to %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not K/N with K from 1 to %2</source>
        <translation>&apos;%1&apos; is not K/N with K from 1 to %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; gives no K; give K/N, or set JOB_COMPLETION_INDEX</source>
        <translation>&apos;%1&apos; gives no K; give K/N, or set JOB_COMPLETION_INDEX</translation>
    </message>
    <message>
        <source>JOB_COMPLETION_INDEX &apos;%1&apos; is not from 0 to %2</source>
        <translation>JOB_COMPLETION_INDEX &apos;%1&apos; is not from 0 to %2</translation>
    </message>
    <message>
        <source>join the style sheets of a batch&apos;s parts (batch --shard)</source>
        <translation>join the style sheets of a batch&apos;s parts (batch --shard)</translation>
    </message>
    <message>
        <source>the caption&apos;s font cannot be read for the Godot theme</source>
        <translation>the caption&apos;s font cannot be read for the Godot theme</translation>
    </message>
    <message>
        <source>a symbolic link has this name and is not followed; --force replaces the link itself</source>
        <translation>a symbolic link has this name and is not followed; --force replaces the link itself</translation>
    </message>
    <message>
        <source>no temporary folder (%1)</source>
        <translation>no temporary folder (%1)</translation>
    </message>
    <message>
        <source>a pass could not be started (%1)</source>
        <translation>a pass could not be started (%1)</translation>
    </message>
    <message>
        <source>worker %1 of %2 ended early (%3)</source>
        <translation>worker %1 of %2 ended early (%3)</translation>
    </message>
    <message>
        <source>killed, or it crashed</source>
        <translation>killed, or it crashed</translation>
    </message>
    <message>
        <source>worker %1 of %2 could not be started (%3)</source>
        <translation>worker %1 of %2 could not be started (%3)</translation>
    </message>
</context>
<context>
    <name>error</name>
    <message>
        <source>载入启动窗口失败</source>
        <translation>Could not load the start-up window</translation>
    </message>
    <message>
        <source>无法找到指定DLL库文件“%1”中的输出命令“%2”</source>
        <translation>Cannot find the exported function &quot;%2&quot; in the library file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>运行时出错!</source>
        <translation>Runtime error!</translation>
    </message>
    <message>
        <source>错误代码：%1</source>
        <translation>Error code: %1</translation>
    </message>
    <message>
        <source>错误信息：%1</source>
        <translation>Error message: %1</translation>
    </message>
</context>
<context>
    <name>export</name>
    <message>
        <source>保存图片</source>
        <translation>Save pictures</translation>
    </message>
    <message>
        <source>没有勾选要输出的图片，什么也没有保存。</source>
        <translation>No picture is ticked for export; nothing was saved.</translation>
    </message>
    <message>
        <source>还没有这个状态的图片，请先生成图片</source>
        <translation>there is no picture of this look yet; generate the pictures first</translation>
    </message>
    <message>
        <source>下列文件已存在：%1

要替换它们吗？</source>
        <translation>These files already exist:%1

Replace them?</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>下列文件没有保存：%1</source>
        <translation>These files were not saved:%1</translation>
    </message>
    <message>
        <source>保存成功！</source>
        <translation>Saved!</translation>
    </message>
    <message>
        <source>按钮的大小是 %1 × %2，所以没有图片</source>
        <translation>the button is %1 × %2, so there is no picture</translation>
    </message>
    <message>
        <source>按钮的大小是 %1 × %2，太大了，所以没有图片</source>
        <translation>the button is %1 × %2, too large for a picture</translation>
    </message>
    <message>
        <source>保存图片文件成功！  
文件保存在“%1”    </source>
        <translation>The picture files were saved.  
They are in &quot;%1&quot;.    </translation>
    </message>
</context>
<context>
    <name>files</name>
    <message>
        <source>文件夹 %1 不存在</source>
        <translation>the folder %1 does not exist</translation>
    </message>
    <message>
        <source>已有同名的文件夹</source>
        <translation>a folder of that name exists</translation>
    </message>
    <message>
        <source>同名的不是普通文件，不会动它</source>
        <translation>is not a regular file and is left alone</translation>
    </message>
    <message>
        <source>文件已存在</source>
        <translation>the file exists</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>写入失败（%1）</source>
        <translation>the write failed (%1)</translation>
    </message>
</context>
<context>
    <name>looks</name>
    <message>
        <source>正常图片</source>
        <translation>Normal picture</translation>
    </message>
    <message>
        <source>点燃图片</source>
        <translation>Hot picture</translation>
    </message>
    <message>
        <source>按下图片</source>
        <translation>Pressed picture</translation>
    </message>
    <message>
        <source>禁止图片</source>
        <translation>Disabled picture</translation>
    </message>
    <message>
        <source>焦点图片</source>
        <translation>Focused picture</translation>
    </message>
    <message>
        <source>选中图片</source>
        <translation>Checked picture</translation>
    </message>
    <message>
        <source>选中点燃图片</source>
        <translation>Checked hot picture</translation>
    </message>
    <message>
        <source>选中按下图片</source>
        <translation>Checked pressed picture</translation>
    </message>
    <message>
        <source>默认图片</source>
        <translation>Default picture</translation>
    </message>
</context>
<context>
    <name>window</name>
    <message>
        <source>样式文件夹不存在且无法创建：%1</source>
        <translation>The style folder is missing and cannot be made: %1</translation>
    </message>
    <message>
        <source>打开Velt皮肤文件.she</source>
        <translation>Open a style file (.she)</translation>
    </message>
    <message>
        <source>Velt皮肤文件(*.she)|*.she|所有文件|*.*</source>
        <translation>Style files (*.she)|*.she|All files|*.*</translation>
    </message>
    <message>
        <source>图片文件(*.jpg)|*.jpg|图片文件(*.gif)|*.gif|图片文件(*.bmp)|*.bmp|所有文件(*.*)|*.*|</source>
        <translation>Pictures (*.jpg)|*.jpg|Pictures (*.gif)|*.gif|Pictures (*.bmp)|*.bmp|All files (*.*)|*.*|</translation>
    </message>
    <message>
        <source>PNG 图片(*.png)|*.png|</source>
        <translation>PNG pictures (*.png)|*.png|</translation>
    </message>
    <message>
        <source>文件夹“%1”不存在。
请检查路径是否正确。</source>
        <translation>The folder &quot;%1&quot; does not exist.
Please check the path.</translation>
    </message>
    <message>
        <source>打开皮肤文件</source>
        <translation>Open style file</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>生成图片</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>当前窗口底色[颜色值]：</source>
        <translation>Window colour [RGB]:</translation>
    </message>
    <message>
        <source>指针处颜色的红色值</source>
        <translation>Red of the colour under the pointer</translation>
    </message>
    <message>
        <source>指针处颜色的绿色值</source>
        <translation>Green of the colour under the pointer</translation>
    </message>
    <message>
        <source>指针处颜色的蓝色值</source>
        <translation>Blue of the colour under the pointer</translation>
    </message>
    <message>
        <source>指针处的颜色</source>
        <translation>Colour under the pointer</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Def.
size</translation>
    </message>
    <message>
        <source>请设置按钮高度：</source>
        <translation>Button height:</translation>
    </message>
    <message>
        <source>请设置按钮宽度：</source>
        <translation>Button width:</translation>
    </message>
    <message>
        <source>示例按钮</source>
        <translation>Example</translation>
    </message>
    <message>
        <source>请设置按钮文字：</source>
        <translation>Button text:</translation>
    </message>
    <message>
        <source>制图相关设置</source>
        <translation>Picture settings</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>当前样式：</source>
        <translation>Style:</translation>
    </message>
    <message>
        <source>样式列表</source>
        <translation>Style list</translation>
    </message>
    <message>
        <source>按钮图片预览</source>
        <translation>Button pictures</translation>
    </message>
    <message>
        <source>正常图片：</source>
        <translation>Normal:</translation>
    </message>
    <message>
        <source>点燃图片：</source>
        <translation>Hot:</translation>
    </message>
    <message>
        <source>按下图片：</source>
        <translation>Pressed:</translation>
    </message>
    <message>
        <source>禁止图片：</source>
        <translation>Disabled:</translation>
    </message>
    <message>
        <source>恢复默认大小</source>
        <translation>Restore the default size</translation>
    </message>
    <message>
        <source>未应用：%1</source>
        <translation>Not applied: %1</translation>
    </message>
</context>
</TS>
