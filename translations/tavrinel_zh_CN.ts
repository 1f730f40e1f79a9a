<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Usage: %1</source>
        <translation>用法：%1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[选项]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>参数：</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>显示命令行选项的帮助。</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>显示帮助，包括 Qt 自身的选项。</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>显示版本信息。</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>未知选项 &apos;%1&apos;。</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>未知选项：%1。</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; 后缺少值。</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; 后有多余的值。</translation>
    </message>
</context>
<context>
    <name>capture</name>
    <message>
        <source>已过时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已过时：按钮的大小、文字或字体改了，请按“生成图片”</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>the column &apos;%1&apos; appears twice in the header</source>
        <translation>表头中列 &apos;%1&apos; 出现了两次</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>无法读取（%1）</translation>
    </message>
    <message>
        <source>the file is empty; it needs a header row</source>
        <translation>文件为空；需要一行表头</translation>
    </message>
    <message>
        <source>row %1 (line %2) has %3 columns, the header has %4</source>
        <translation>第 %1 行（文件第 %2 行）有 %3 列，表头有 %4 列</translation>
    </message>
    <message>
        <source>%1 columns, the header has %2</source>
        <translation>%1 列，表头有 %2 列</translation>
    </message>
    <message>
        <source>%1: row %2</source>
        <translation>%1: 第 %2 行</translation>
    </message>
    <message>
        <source>status %1</source>
        <translation>状态 %1</translation>
    </message>
    <message>
        <source>Draws one button per row of a CSV file with the columns text, width, height, style, font and output (any may be missing; the options give their values then).</source>
        <translation>按 CSV 文件的每一行绘制一个按钮，列为 text、width、height、style、font 和 output（任何一列都可缺少，缺少时取选项给出的值）。</translation>
    </message>
    <message>
        <source>the table, UTF-8 with a header row</source>
        <translation>表格文件，UTF-8 编码，带表头</translation>
    </message>
    <message>
        <source>no CSV file given; see &apos;tavrinel batch --help&apos;</source>
        <translation>未给出 CSV 文件；参见 &apos;tavrinel batch --help&apos;</translation>
    </message>
    <message>
        <source>one CSV file at a time; see &apos;tavrinel batch --help&apos;</source>
        <translation>一次只能处理一个 CSV 文件；参见 &apos;tavrinel batch --help&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number from 1 to %2</source>
        <translation>&apos;%1&apos; 不是 1 到 %2 之间的数</translation>
    </message>
    <message>
        <source>%1 buttons, %2 files in %3 s</source>
        <translation>%1 个按钮，%2 个文件，用时 %3 秒</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>文件夹不存在</translation>
    </message>
    <message>
        <source>the style: a file, or a name from the style folder (default: the built-in style)</source>
        <translation>样式：文件，或样式文件夹中的名称（默认：内置样式）</translation>
    </message>
    <message>
        <source>the caption (default: 示例按钮)</source>
        <translation>按钮文字（默认：示例按钮）</translation>
    </message>
    <message>
        <source>the button&apos;s size in pixels, each 1 to 4096 or auto (sized to the caption and icon); auto alone for both (default: 130x35)</source>
        <translation>按钮大小（像素），各为 1 到 4096，或 auto（按文字和图标定大小）；单写 auto 表示两边都自动（默认：130x35）</translation>
    </message>
    <message>
        <source>a caption that does not fit the size: warn, error (the button is refused) or shrink (a smaller caption, down to 70 %) (default: warn)</source>
        <translation>文字放不下时：warn（警告）、error（拒绝这个按钮）或 shrink（缩小文字，最小到 70 %）（默认：warn）</translation>
    </message>
    <message>
        <source>an SVG or PNG icon beside the caption; an SVG&apos;s currentColor takes the caption&apos;s colour</source>
        <translation>文字旁的 SVG 或 PNG 图标；SVG 中的 currentColor 取文字的颜色</translation>
    </message>
    <message>
        <source>where the icon stands: left, right, top or only (no caption) (default: left)</source>
        <translation>图标的位置：left、right、top 或 only（不画文字）（默认：left）</translation>
    </message>
    <message>
        <source>the icon&apos;s side in pixels, 1 to 1024, scaled with --scale (default: 16)</source>
        <translation>图标边长（像素），1 到 1024，随 --scale 缩放（默认：16）</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not one of %2</source>
        <translation>&apos;%1&apos; 不是 %2 之一</translation>
    </message>
    <message>
        <source>is a folder, not an icon file</source>
        <translation>是文件夹，不是图标文件</translation>
    </message>
    <message>
        <source>is no regular file (a FIFO, a device or a socket)</source>
        <translation>不是普通文件（是 FIFO、设备或套接字）</translation>
    </message>
    <message>
        <source>is %1 MiB; an icon file may be at most %2 MiB</source>
        <translation>有 %1 MiB；图标文件最大 %2 MiB</translation>
    </message>
    <message>
        <source>cannot be read as a whole regular file of at most %1 MiB</source>
        <translation>无法作为不超过 %1 MiB 的完整普通文件读取</translation>
    </message>
    <message>
        <source>the caption needs a button of %1; a side may be at most %2</source>
        <translation>文字需要 %1 的按钮；每边最大为 %2</translation>
    </message>
    <message>
        <source>the caption needs %1, the button is %2</source>
        <translation>文字需要 %1，按钮为 %2</translation>
    </message>
    <message>
        <source>the caption needs %1 even at %2 % of its size, the button is %3</source>
        <translation>文字缩到 %2 % 仍需要 %1，按钮为 %3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number of pixels from 1 to %2</source>
        <translation>&apos;%1&apos; 不是 1 到 %2 之间的像素数</translation>
    </message>
    <message>
        <source>warning: %1: row %2</source>
        <translation>警告：%1：第 %2 行</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>the caption&apos;s font, as &quot;Family,11,bold&quot; (default: Noto Sans CJK SC at 12 pixels)</source>
        <translation>文字的字体，如 &quot;Family,11,bold&quot;（默认：Noto Sans CJK SC，12 像素）</translation>
    </message>
    <message>
        <source>the looks to draw, any of %1 (default: %2)</source>
        <translation>要绘制的状态，可选 %1（默认：%2）</translation>
    </message>
    <message>
        <source>a colour behind the button (default: transparent for png, the style&apos;s window colour for bmp)</source>
        <translation>按钮的背景色（默认：png 为透明，bmp 为样式的窗口颜色）</translation>
    </message>
    <message>
        <source>one file with the looks stacked top to bottom</source>
        <translation>各状态自上而下拼成一个文件</translation>
    </message>
    <message>
        <source>the looks&apos; file name suffixes: zh (_正常 ...) or en (_normal ...)</source>
        <translation>各状态的文件名后缀：zh（_正常 ...）或 en（_normal ...）</translation>
    </message>
    <message>
        <source>the file name; each look&apos;s suffix goes before its extension (default: button.bmp)</source>
        <translation>文件名；各状态的后缀加在扩展名之前（默认：button.bmp）</translation>
    </message>
    <message>
        <source>the caption&apos;s font cannot be read for the Godot theme</source>
        <translation>无法读取文字的字体，Godot 主题写不成</translation>
    </message>
    <message>
        <source>replace files that exist</source>
        <translation>替换已有的文件</translation>
    </message>
    <message>
        <source>in SVG files, the caption as the outlines of its letters, the same where its font is missing</source>
        <translation>SVG 文件中把文字写成字形轮廓，没有该字体的机器上也一样</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a length from 1 to %2</source>
        <translation>&apos;%1&apos; 不是 1 到 %2 之间的长度</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a size WxH</source>
        <translation>&apos;%1&apos; 不是 WxH 形式的大小</translation>
    </message>
    <message>
        <source>%1 is not a size from 1x1 to %2x%2</source>
        <translation>%1 不是 1x1 到 %2x%2 之间的大小</translation>
    </message>
    <message>
        <source>no font family &apos;%1&apos; on this system</source>
        <translation>本系统没有字体 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a size from 1 to %2 pixels</source>
        <translation>&apos;%1&apos; 不是 1 到 %2 像素之间的字号</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither a size nor one of bold, italic, underline, strikeout, normal</source>
        <translation>&apos;%1&apos; 既不是字号，也不是 bold、italic、underline、strikeout、normal 之一</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a state; the states are %2</source>
        <translation>&apos;%1&apos; 不是状态；状态为 %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a colour such as #ffffff or white</source>
        <translation>&apos;%1&apos; 不是颜色（如 #ffffff 或 white）</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a scale; use 1, 1.5, 2 or 3</source>
        <translation>&apos;%1&apos; 不是缩放比例；请用 1、1.5、2 或 3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is neither zh nor en</source>
        <translation>&apos;%1&apos; 既不是 zh 也不是 en</translation>
    </message>
    <message>
        <source>%1x%2 at scale %3 makes a picture larger than %4 MiB</source>
        <translation>%1x%2 按比例 %3 缩放后，图片大于 %4 MiB</translation>
    </message>
    <message>
        <source>the file exists; --force replaces it</source>
        <translation>文件已存在；--force 可替换</translation>
    </message>
    <message>
        <source>not enough memory for the picture</source>
        <translation>内存不足，无法生成图片</translation>
    </message>
    <message>
        <source>the picture could not be encoded</source>
        <translation>无法编码图片</translation>
    </message>
    <message>
        <source>Lists every problem of each style file as FILE:LINE:COLUMN: error|warning: text. Exit status: 0 clean or warnings only, 1 errors, 2 a file that cannot be read.</source>
        <translation>列出每个样式文件的全部问题，格式为 FILE:LINE:COLUMN: error|warning: 说明。退出状态：0 无问题或仅有警告，1 有错误，2 有文件无法读取。</translation>
    </message>
    <message>
        <source>style files to check</source>
        <translation>要检查的样式文件</translation>
    </message>
    <message>
        <source>no file given; see --help</source>
        <translation>未给出文件；参见 --help</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>a folder, not a style file</source>
        <translation>是文件夹，不是样式文件</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>
Commands:
</source>
        <translation>
命令：
</translation>
    </message>
    <message>
        <source>
&apos;tavrinel COMMAND --help&apos; tells the options of a command.
With no arguments, tavrinel opens its window.
</source>
        <translation>
&apos;tavrinel COMMAND --help&apos; 列出命令的选项。
不带参数时，tavrinel 打开窗口。
</translation>
    </message>
    <message>
        <source>Tavrinel makes push-button images.</source>
        <translation>Tavrinel 制作按钮图片。</translation>
    </message>
    <message>
        <source>what to do</source>
        <translation>要执行的命令</translation>
    </message>
    <message>
        <source>no command given; see &apos;tavrinel --help&apos;</source>
        <translation>未给出命令；参见 &apos;tavrinel --help&apos;</translation>
    </message>
    <message>
        <source>unknown command; see &apos;tavrinel --help&apos;</source>
        <translation>未知命令；参见 &apos;tavrinel --help&apos;</translation>
    </message>
    <message>
        <source>line %1 is not UTF-8 text</source>
        <translation>第 %1 行不是 UTF-8 文本</translation>
    </message>
    <message>
        <source>the field on line %1 is longer than %2 bytes</source>
        <translation>第 %1 行的字段超过 %2 字节</translation>
    </message>
    <message>
        <source>the quote opened on line %1 is never closed</source>
        <translation>第 %1 行开始的引号没有闭合</translation>
    </message>
    <message>
        <source>line %1 has text after a closing quote</source>
        <translation>第 %1 行的闭合引号后还有文字</translation>
    </message>
    <message>
        <source>Writes a contact sheet of every style in FOLDER (the style folder when none is given): a row per style, its name and the example button in every look, as a PNG image.</source>
        <translation>把 FOLDER（未给出时为样式文件夹）中的每个样式画在一张总览图上：每个样式一行，包括名称和示例按钮的每种状态，保存为 PNG 图片。</translation>
    </message>
    <message>
        <source>the sheet&apos;s file (PNG)</source>
        <translation>总览图文件（PNG）</translation>
    </message>
    <message>
        <source>the buttons&apos; caption</source>
        <translation>按钮文字</translation>
    </message>
    <message>
        <source>the buttons&apos; size in pixels</source>
        <translation>按钮大小（像素）</translation>
    </message>
    <message>
        <source>replace an existing sheet</source>
        <translation>替换已有的总览图</translation>
    </message>
    <message>
        <source>the folder of styles</source>
        <translation>样式所在的文件夹</translation>
    </message>
    <message>
        <source>a sheet of %1 styles at %2 would be larger than %3 MiB</source>
        <translation>%1 个样式、按钮大小 %2 的总览图会大于 %3 MiB</translation>
    </message>
    <message>
        <source>give one FOLDER at most</source>
        <translation>最多给出一个 FOLDER</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>不是文件夹</translation>
    </message>
    <message>
        <source>already exists; --force replaces it</source>
        <translation>已存在；--force 可替换</translation>
    </message>
    <message>
        <source>holds no style</source>
        <translation>其中没有样式</translation>
    </message>
    <message>
        <source>not a style file (not a regular file)</source>
        <translation>不是样式文件（不是普通文件）</translation>
    </message>
    <message>
        <source>a style needs a name</source>
        <translation>样式需要名称</translation>
    </message>
    <message>
        <source>a name cannot hold &quot;/&quot;; the style goes into the style folder</source>
        <translation>名称不能含有 &quot;/&quot;；样式总是写入样式文件夹</translation>
    </message>
    <message>
        <source>a name beginning with &quot;.&quot; would be hidden from the style list</source>
        <translation>以 &quot;.&quot; 开头的名称在样式列表中不可见</translation>
    </message>
    <message>
        <source>a name is one line</source>
        <translation>名称只能有一行</translation>
    </message>
    <message>
        <source>Writes a commented starter style NAME.she into the style folder and prints its path.</source>
        <translation>在样式文件夹中写入一个带注释的入门样式 NAME.she，并输出其路径。</translation>
    </message>
    <message>
        <source>replace a style of that name</source>
        <translation>替换同名的样式</translation>
    </message>
    <message>
        <source>write into FOLDER instead of the style folder</source>
        <translation>写入 FOLDER，而不是样式文件夹</translation>
    </message>
    <message>
        <source>the style&apos;s name and file name</source>
        <translation>样式的名称和文件名</translation>
    </message>
    <message>
        <source>give one NAME; see --help</source>
        <translation>需给出一个 NAME；参见 --help</translation>
    </message>
    <message>
        <source>no such folder</source>
        <translation>文件夹不存在</translation>
    </message>
    <message>
        <source>is not a file and is left alone</source>
        <translation>不是文件，未作改动</translation>
    </message>
    <message>
        <source>Draws a button&apos;s looks into image files, one file a look.</source>
        <translation>把按钮的各状态画成图片文件，每个状态一个文件。</translation>
    </message>
    <message>
        <source>unexpected argument; see &apos;tavrinel render --help&apos;</source>
        <translation>多余的参数；参见 &apos;tavrinel render --help&apos;</translation>
    </message>
    <message>
        <source>no style named &apos;%1&apos; in %2; &apos;tavrinel styles&apos; lists them</source>
        <translation>%2 中没有名为 &apos;%1&apos; 的样式；&apos;tavrinel styles&apos; 可列出全部样式</translation>
    </message>
    <message>
        <source>&apos;%1&apos; names several styles; give the file name</source>
        <translation>&apos;%1&apos; 对应多个样式；请给出文件名</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2)</source>
        <translation>%1 无法读取（%2）</translation>
    </message>
    <message>
        <source>%1 is not a style: %2</source>
        <translation>%1 不是样式：%2</translation>
    </message>
    <message>
        <source>the style engine cannot be loaded (%1)</source>
        <translation>无法加载样式引擎（%1）</translation>
    </message>
    <message>
        <source>the style engine refused %1 (code %2)</source>
        <translation>样式引擎拒绝了 %1（代码 %2）</translation>
    </message>
    <message>
        <source>Lists the style folder: each style&apos;s name, a tab and its path.</source>
        <translation>列出样式文件夹：每个样式的名称、一个制表符和路径。</translation>
    </message>
    <message>
        <source>unexpected argument; see &apos;tavrinel styles --help&apos;</source>
        <translation>多余的参数；参见 &apos;tavrinel styles --help&apos;</translation>
    </message>
    <message>
        <source>draw one button&apos;s states into image files</source>
        <translation>把一个按钮的各状态画成图片文件</translation>
    </message>
    <message>
        <source>draw one button per row of a CSV file</source>
        <translation>按 CSV 文件每行绘制一个按钮</translation>
    </message>
    <message>
        <source>list the styles that --style NAME finds</source>
        <translation>列出 --style NAME 能找到的样式</translation>
    </message>
    <message>
        <source>tell every problem of style files</source>
        <translation>列出样式文件的全部问题</translation>
    </message>
    <message>
        <source>draw every style of a folder on one contact sheet</source>
        <translation>把文件夹中的每个样式画在一张总览图上</translation>
    </message>
    <message>
        <source>write a commented starter style into the style folder</source>
        <translation>在样式文件夹中写入带注释的入门样式</translation>
    </message>
    <message>
        <source>device pixels per pixel: 1, 1.5, 2 or 3, or a list such as 1,2 for pictures at each (default: 1)</source>
        <translation>每像素的设备像素数：1、1.5、2 或 3，或如 1,2 的列表，每个比例各出一套图片（默认：1）</translation>
    </message>
    <message>
        <source>also or instead: the sheet as a web page of live buttons in DIR</source>
        <translation>另外或改为：在 DIR 中把总览图写成带真实按钮的网页</translation>
    </message>
    <message>
        <source>-o FILE names the sheet to write, --html DIR the page</source>
        <translation>需用 -o FILE 指定总览图，或用 --html DIR 指定网页</translation>
    </message>
    <message>
        <source>no style could be drawn</source>
        <translation>没有可绘制的样式</translation>
    </message>
    <message>
        <source>the style folder does not exist</source>
        <translation>样式文件夹不存在</translation>
    </message>
    <message>
        <source>the style cannot be read again for its nine-slice margins</source>
        <translation>无法再次读取样式以取得九宫格边距</translation>
    </message>
    <message>
        <source>with --sprite: a style sheet with one class per button and its :hover, :active and :disabled looks</source>
        <translation>与 --sprite 同用：生成样式表，每个按钮一个类，含 :hover、:active 和 :disabled 状态</translation>
    </message>
    <message>
        <source>with --css: a page that shows the sheet&apos;s buttons as real buttons</source>
        <translation>与 --css 同用：生成一个网页，把样式表中的按钮显示为真实按钮</translation>
    </message>
    <message>
        <source>beside each picture, a JSON file with its stretch margins (left, top, right, bottom) at each scale</source>
        <translation>在每张图片旁写一个 JSON 文件，含各比例下的拉伸边距（left、top、right、bottom）</translation>
    </message>
    <message>
        <source>needs a file name</source>
        <translation>需要文件名</translation>
    </message>
    <message>
        <source>needs --sprite: the style sheet moves one picture of all the looks</source>
        <translation>需要 --sprite：样式表移动的是包含全部状态的一张图片</translation>
    </message>
    <message>
        <source>needs --css: the page shows the style sheet&apos;s buttons</source>
        <translation>需要 --css：网页显示的是样式表中的按钮</translation>
    </message>
    <message>
        <source>svg is written one file a look; leave out --sprite</source>
        <translation>svg 每个状态写一个文件；请去掉 --sprite</translation>
    </message>
    <message>
        <source>an svg picture is sharp at any scale; leave out --scale</source>
        <translation>svg 图片在任何比例下都清晰；请去掉 --scale</translation>
    </message>
    <message>
        <source>two buttons would have the class .%1 (%2 and %3); give them output names that differ in more than case and punctuation</source>
        <translation>两个按钮的类都会是 .%1（%2 和 %3）；请让它们的输出名称不只在大小写和标点上不同</translation>
    </message>
    <message>
        <source>is also the name of a picture</source>
        <translation>与一张图片同名</translation>
    </message>
    <message>
        <source>the page and the style sheet are the same file</source>
        <translation>网页和样式表是同一个文件</translation>
    </message>
    <message>
        <source>given more than once; give it once</source>
        <translation>给了不止一次；只给一次</translation>
    </message>
    <message>
        <source>an empty value; leave the option out for its default</source>
        <translation>值为空；要用默认值就不写这个选项</translation>
    </message>
    <message>
        <source>needs the normal look among --states: the style sheet&apos;s resting rule shows it</source>
        <translation>--states 里需要有 normal：样式表的常态规则显示它</translation>
    </message>
    <message>
        <source>dresses one button; use it with &apos;tavrinel render&apos;</source>
        <translation>装扮单个按钮；与 &apos;tavrinel render&apos; 同用</translation>
    </message>
    <message>
        <source>bmp, png, svg or 9.png, Android&apos;s nine-patch (default: from the output&apos;s extension, else bmp)</source>
        <translation>bmp、png、svg 或 9.png（Android 的九宫格图）（默认：取输出文件的扩展名，否则为 bmp）</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a format; use bmp, png, svg or 9.png</source>
        <translation>&apos;%1&apos; 不是格式；请用 bmp、png、svg 或 9.png</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number of pixels from 0 to %2</source>
        <translation>&apos;%1&apos; 不是 0 到 %2 之间的像素数</translation>
    </message>
    <message>
        <source>%1 is not an extension this command writes; use .bmp, .png, .9.png or .svg</source>
        <translation>%1 不是本命令能写的扩展名；请用 .bmp、.png、.9.png 或 .svg</translation>
    </message>
    <message>
        <source>&apos;%1&apos; would write %2 bytes into %3; leave out --format or change the name</source>
        <translation>&apos;%1&apos; 会把 %2 数据写进 %3；请去掉 --format 或改名</translation>
    </message>
    <message>
        <source>the custom property %1 refers to itself through var() (a loop)</source>
        <translation>自定义属性 %1 通过 var() 引用了自身（循环引用）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a colour the style format has; %2 is used</source>
        <translation>&quot;%1&quot; 不是样式格式支持的颜色；改用 %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a length in pixels; %2 is used</source>
        <translation>&quot;%1&quot; 不是以像素计的长度；改用 %2</translation>
    </message>
    <message>
        <source>only linear gradients can be expressed; the background colour is used</source>
        <translation>只能表达线性渐变；改用背景色</translation>
    </message>
    <message>
        <source>the sides of a border differ; the top side&apos;s is used for all</source>
        <translation>边框各边不同；四边都用上边的</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is drawn solid</source>
        <translation>&quot;%1&quot; 画成实线</translation>
    </message>
    <message>
        <source>an upright face is used</source>
        <translation>改用正体字</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be expressed; left out</source>
        <translation>&quot;%1&quot; 无法表达；已略去</translation>
    </message>
    <message>
        <source>only the first text shadow is drawn</source>
        <translation>只绘制第一个文字阴影</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is left out</source>
        <translation>&quot;%1&quot; 已略去</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be expressed in a style; left out</source>
        <translation>&quot;%1&quot; 无法在样式中表达；已略去</translation>
    </message>
    <message>
        <source>larger than %1 MiB; a style sheet of buttons is far smaller</source>
        <translation>大于 %1 MiB；按钮的样式表远比这小</translation>
    </message>
    <message>
        <source>not a CSS file (it holds NUL bytes)</source>
        <translation>不是 CSS 文件（含有 NUL 字节）</translation>
    </message>
    <message>
        <source>not a CSS file (not UTF-8 text)</source>
        <translation>不是 CSS 文件（不是 UTF-8 文本）</translation>
    </message>
    <message>
        <source>not CSS: it holds no rules</source>
        <translation>不是 CSS：其中没有规则</translation>
    </message>
    <message>
        <source>no rule matches %1</source>
        <translation>没有规则匹配 %1</translation>
    </message>
    <message>
        <source>no rule names the class &quot;%1&quot;</source>
        <translation>没有规则提到类 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Writes a style whose button looks are what a browser computes for one element of the given CSS files in each look (resting, :hover, :active, :disabled, :focus-visible and, with class &quot;active&quot;, toggled on), and whose other kinds are a plain look made from its font and colours. What the style format cannot express is named in a warning.</source>
        <translation>写出一个样式：其按钮的各状态取浏览器按所给 CSS 文件为一个元素在各状态下（常态、:hover、:active、:disabled、:focus-visible，以及带 &quot;active&quot; 类的开启状态）计算出的外观，其他控件种类则是用其字体和颜色做成的朴素外观。样式格式无法表达的内容会在警告中指出。</translation>
    </message>
    <message>
        <source>the element&apos;s classes, as in its class attribute (none for a framework that dresses bare elements)</source>
        <translation>元素的类，写法同其 class 属性（若框架直接装扮无类的元素则不写）</translation>
    </message>
    <message>
        <source>the element&apos;s name (default: button)</source>
        <translation>元素名（默认：button）</translation>
    </message>
    <message>
        <source>the colour scheme @media (prefers-color-scheme) rules ask for: light or dark (default: light)</source>
        <translation>@media (prefers-color-scheme) 规则所要的配色：light 或 dark（默认：light）</translation>
    </message>
    <message>
        <source>the style&apos;s name (default: the file&apos;s name)</source>
        <translation>样式的名称（默认：文件名）</translation>
    </message>
    <message>
        <source>the style file to write</source>
        <translation>要写出的样式文件</translation>
    </message>
    <message>
        <source>replace an existing style file</source>
        <translation>替换已有的样式文件</translation>
    </message>
    <message>
        <source>CSS files</source>
        <translation>CSS 文件</translation>
    </message>
    <message>
        <source>no CSS file given; see --help</source>
        <translation>未给出 CSS 文件；参见 --help</translation>
    </message>
    <message>
        <source>not an element name</source>
        <translation>不是元素名</translation>
    </message>
    <message>
        <source>the scheme is light or dark</source>
        <translation>配色应为 light 或 dark</translation>
    </message>
    <message>
        <source>give the style file to write</source>
        <translation>请给出要写出的样式文件</translation>
    </message>
    <message>
        <source>its folder does not exist</source>
        <translation>其所在文件夹不存在</translation>
    </message>
    <message>
        <source>Imported from %1</source>
        <translation>导入自 %1</translation>
    </message>
    <message>
        <source>a block lacks its closing }</source>
        <translation>有个块缺少闭合的 }</translation>
    </message>
    <message>
        <source>a } closes nothing</source>
        <translation>有个 } 没有可闭合的块</translation>
    </message>
    <message>
        <source>@%1 lacks its ; or block</source>
        <translation>@%1 缺少 ; 或块</translation>
    </message>
    <message>
        <source>a selector lacks its { block</source>
        <translation>有个选择器缺少 { 块</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a declaration</source>
        <translation>&quot;%1&quot; 不是声明</translation>
    </message>
    <message>
        <source>not enough memory for the sheet</source>
        <translation>内存不足，画不出总览图</translation>
    </message>
    <message>
        <source>write a style from the CSS of a web button</source>
        <translation>按网页按钮的 CSS 写出样式</translation>
    </message>
    <message>
        <source>a Qt style sheet for QPushButton that draws it from the pictures; with scale 2, FILE@2x beside it for screens at ratio 2</source>
        <translation>用这些图片绘制 QPushButton 的 Qt 样式表；比例 2 时另在旁边写 FILE@2x，供比例为 2 的屏幕使用</translation>
    </message>
    <message>
        <source>a Godot 3 theme whose Button draws each state from the pictures</source>
        <translation>Godot 3 主题，其中 Button 的各状态用这些图片绘制</translation>
    </message>
    <message>
        <source>pixels added to each stretch margin, for engines that filter the picture (default: 0)</source>
        <translation>给每条拉伸边距加上的像素数，供会对图片做过滤的引擎使用（默认：0）</translation>
    </message>
    <message>
        <source>a nine-patch is one picture a look; leave out --sprite</source>
        <translation>九宫格图每个状态一张图片；请去掉 --sprite</translation>
    </message>
    <message>
        <source>draws from png or bmp pictures</source>
        <translation>只能用 png 或 bmp 图片绘制</translation>
    </message>
    <message>
        <source>a style sheet takes one picture a look; leave out --sprite</source>
        <translation>样式表每个状态用一张图片；请去掉 --sprite</translation>
    </message>
    <message>
        <source>is no manifest of this program (%1); remove it, and the next --update draws every row again</source>
        <translation>不是本程序的清单（%1）；删除它后，下一次 --update 会重画每一行</translation>
    </message>
    <message numerus="yes">
        <source>nothing removed: %n row(s) could not be read, and their files are not known</source>
        <translation>
            <numerusform>未删除任何文件：有 %n 行无法读取，不知道它们的文件</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 buttons, %2 files, %3 up to date</source>
        <translation>%1 个按钮，%2 个文件，%3 个已是最新</translation>
    </message>
    <message>
        <source>, %1 changed by hand and kept (--force draws them again)</source>
        <translation>，%1 个被手工改过，已保留（--force 可重画）</translation>
    </message>
    <message>
        <source>, %1 removed</source>
        <translation>，删除 %1 个</translation>
    </message>
    <message>
        <source> in %1 s</source>
        <translation>，用时 %1 秒</translation>
    </message>
    <message>
        <source>rows drawn at once (default: the number of cores, no more than the rows call for)</source>
        <translation>同时绘制的行数（默认：处理器核心数，但不超过行数所需）</translation>
    </message>
    <message>
        <source>let the table&apos;s outputs (and --css, --html) lie outside the output folder, that of -o (else the current folder)</source>
        <translation>允许表格的输出（以及 --css、--html）位于输出文件夹（-o 所在的文件夹，否则为当前文件夹）之外</translation>
    </message>
    <message>
        <source>does not go with --shard: each part writes its own style sheet, and merge-css joins them</source>
        <translation>不能与 --shard 同用：每个分片写自己的样式表，再由 merge-css 合并</translation>
    </message>
    <message>
        <source>unknown column &apos;%1&apos; in the header; the columns are text, width, height, style, font, output, icon</source>
        <translation>表头中有未知的列 &apos;%1&apos;；可用的列为 text、width、height、style、font、output、icon</translation>
    </message>
    <message>
        <source>%1 is outside the output folder %2 (that of -o, else the current folder); --allow-outside writes it there</source>
        <translation>%1 在输出文件夹 %2（-o 所在的文件夹，否则为当前文件夹）之外；--allow-outside 可写到那里</translation>
    </message>
    <message>
        <source>%1: row %2: %3</source>
        <translation>%1: 第 %2 行: %3</translation>
    </message>
    <message>
        <source>rows %1 and %2 both write %3; give each row outputs of its own</source>
        <translation>第 %1 行和第 %2 行都写 %3；请给每行各自的输出</translation>
    </message>
    <message>
        <source>no rows were left to draw</source>
        <translation>没有剩下要绘制的行</translation>
    </message>
    <message numerus="yes">
        <source>rows %1 were not drawn</source>
        <translation>
            <numerusform>第 %1 行未绘制</numerusform>
        </translation>
    </message>
    <message>
        <source>rows %1 and on to %2 in steps of %3 (%4 rows) were not drawn</source>
        <translation>第 %1 行起至第 %2 行、每隔 %3 行（共 %4 行）未绘制</translation>
    </message>
    <message>
        <source>draw only the rows whose files are missing or out of date, as the manifest beside the outputs tells; the others keep their files</source>
        <translation>只绘制文件缺失或过时的行（以输出旁的清单为准）；其余的行保留原文件</translation>
    </message>
    <message>
        <source>with --update: remove the files an earlier run of this table drew for rows it no longer has</source>
        <translation>与 --update 同用：删除此表格以前运行时为现已不存在的行绘制的文件</translation>
    </message>
    <message>
        <source>draw only part K of N of the rows (K from 1; N alone takes K from JOB_COMPLETION_INDEX, counted from 0)</source>
        <translation>只绘制全部行分成 N 份中的第 K 份（K 从 1 起；只写 N 时，K 取自 JOB_COMPLETION_INDEX，从 0 起计）</translation>
    </message>
    <message>
        <source>with --update: stay, and draw again what a change of the table, a style or another file read makes out of date, until Ctrl+C</source>
        <translation>与 --update 同用：持续运行，表格、样式或其他读入的文件一有改动，就重画因此过时的内容，直到按下 Ctrl+C</translation>
    </message>
    <message>
        <source>was changed since it was drawn; --force draws it again</source>
        <translation>绘制后已被改动；--force 可重画</translation>
    </message>
    <message>
        <source>is no longer the file this table drew; kept</source>
        <translation>已不是此表格绘制的文件；已保留</translation>
    </message>
    <message>
        <source>was changed since it was drawn; kept (--force removes it)</source>
        <translation>绘制后已被改动；已保留（--force 可删除）</translation>
    </message>
    <message>
        <source>cannot be removed</source>
        <translation>无法删除</translation>
    </message>
    <message>
        <source>row %1, column %2</source>
        <translation>第 %1 行第 %2 列</translation>
    </message>
    <message>
        <source>row %1, column %2 (%3)</source>
        <translation>第 %1 行第 %2 列（%3）</translation>
    </message>
    <message>
        <source>%1 holds a NUL byte (line %2)</source>
        <translation>%1含有 NUL 字节（文件第 %2 行）</translation>
    </message>
    <message>
        <source>a dependency file naming every file read, in Make&apos;s form, for Make, Ninja and CMake (replaced at every run)</source>
        <translation>列出全部读入文件的依赖文件，采用 Make 的格式，供 Make、Ninja 和 CMake 使用（每次运行都会替换）</translation>
    </message>
    <message>
        <source>a file name with a line break cannot be written into a dependency file</source>
        <translation>含换行符的文件名无法写进依赖文件</translation>
    </message>
    <message>
        <source>is not the style sheet of a part of a batch (--shard)</source>
        <translation>不是批处理分片（--shard）的样式表</translation>
    </message>
    <message>
        <source>holds row %1 as %2 does; is a part given twice?</source>
        <translation>与 %2 一样含有第 %1 行；是否有分片给了两次？</translation>
    </message>
    <message>
        <source>rows %1 and %2 both have the class .%3</source>
        <translation>第 %1 行和第 %2 行的类都是 .%3</translation>
    </message>
    <message>
        <source>Joins the style sheets that the parts of a batch (batch --shard K/N --css FILE) wrote into the one sheet the whole batch would have written.</source>
        <translation>把批处理各分片（batch --shard K/N --css FILE）写出的样式表合并成整个批处理本应写出的那一份样式表。</translation>
    </message>
    <message>
        <source>the parts&apos; style sheets, every part once</source>
        <translation>各分片的样式表，每个分片一次</translation>
    </message>
    <message>
        <source>the style sheet to write (needed)</source>
        <translation>要写出的样式表（必需）</translation>
    </message>
    <message>
        <source>replace the sheet if it exists</source>
        <translation>样式表已存在时替换它</translation>
    </message>
    <message>
        <source>no sheet to write; give -o FILE</source>
        <translation>没有要写出的样式表；请给出 -o FILE</translation>
    </message>
    <message>
        <source>no style sheets given; see &apos;tavrinel merge-css --help&apos;</source>
        <translation>未给出样式表；参见 &apos;tavrinel merge-css --help&apos;</translation>
    </message>
    <message>
        <source>is also one of the parts</source>
        <translation>也是分片之一</translation>
    </message>
    <message>
        <source>no file</source>
        <translation>没有文件</translation>
    </message>
    <message>
        <source>part %1 of %2 is missing</source>
        <translation>缺少 %2 个分片中的第 %1 个</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not K/N with N from 1 to %2</source>
        <translation>&apos;%1&apos; 不是 N 在 1 到 %2 之间的 K/N</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not K/N with K from 1 to %2</source>
        <translation>&apos;%1&apos; 不是 K 在 1 到 %2 之间的 K/N</translation>
    </message>
    <message>
        <source>&apos;%1&apos; gives no K; give K/N, or set JOB_COMPLETION_INDEX</source>
        <translation>&apos;%1&apos; 没有给出 K；请给出 K/N，或设置 JOB_COMPLETION_INDEX</translation>
    </message>
    <message>
        <source>JOB_COMPLETION_INDEX &apos;%1&apos; is not from 0 to %2</source>
        <translation>JOB_COMPLETION_INDEX &apos;%1&apos; 不在 0 到 %2 之间</translation>
    </message>
    <message>
        <source>join the style sheets of a batch&apos;s parts (batch --shard)</source>
        <translation>合并批处理各分片（batch --shard）的样式表</translation>
    </message>
    <message>
        <source>a symbolic link has this name and is not followed; --force replaces the link itself</source>
        <translation>此名称是一个符号链接，不会跟随；--force 替换的是链接本身</translation>
    </message>
    <message>
        <source>no temporary folder (%1)</source>
        <translation>没有临时文件夹（%1）</translation>
    </message>
    <message>
        <source>a pass could not be started (%1)</source>
        <translation>无法开始一轮绘制（%1）</translation>
    </message>
    <message>
        <source>worker %1 of %2 ended early (%3)</source>
        <translation>工作进程 %1/%2 提前结束（%3）</translation>
    </message>
    <message>
        <source>killed, or it crashed</source>
        <translation>被杀掉或崩溃</translation>
    </message>
    <message>
        <source>worker %1 of %2 could not be started (%3)</source>
        <translation>工作进程 %1/%2 无法启动（%3）</translation>
    </message>
</context>
<context>
    <name>error</name>
    <message>
        <source>载入启动窗口失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法找到指定DLL库文件“%1”中的输出命令“%2”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>运行时出错!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误代码：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误信息：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>错误</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>export</name>
    <message>
        <source>按钮的大小是 %1 × %2，所以没有图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按钮的大小是 %1 × %2，太大了，所以没有图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>还没有这个状态的图片，请先生成图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有勾选要输出的图片，什么也没有保存。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下列文件已存在：%1

要替换它们吗？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下列文件没有保存：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存图片文件成功！  
文件保存在“%1”    </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>files</name>
    <message>
        <source>文件夹 %1 不存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已有同名的文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同名的不是普通文件，不会动它</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>写入失败（%1）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>looks</name>
    <message>
        <source>正常图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点燃图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按下图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>禁止图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>焦点图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选中图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选中点燃图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选中按下图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>默认图片</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>window</name>
    <message>
        <source>样式文件夹不存在且无法创建：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未应用：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开Velt皮肤文件.she</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velt皮肤文件(*.she)|*.she|所有文件|*.*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片文件(*.jpg)|*.jpg|图片文件(*.gif)|*.gif|图片文件(*.bmp)|*.bmp|所有文件(*.*)|*.*|</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG 图片(*.png)|*.png|</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹“%1”不存在。
请检查路径是否正确。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开皮肤文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>生成图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>字体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前窗口底色[颜色值]：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指针处颜色的红色值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指针处颜色的绿色值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指针处颜色的蓝色值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指针处的颜色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复默认大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请设置按钮高度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请设置按钮宽度：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>示例按钮</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请设置按钮文字：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制图相关设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>当前样式：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>样式列表</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按钮图片预览</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正常图片：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点燃图片：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按下图片：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>禁止图片：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
