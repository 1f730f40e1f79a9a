<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>error</name>
    <message>
        <source>载入启动窗口失败</source>
        <translation>Could not load the start-up window</translation>
    </message>
    <message>
        <source>无法找到指定DLL库文件“%1”中的输出命令“%2”</source>
        <translation>Cannot find the exported function "%2" in the library file "%1"</translation>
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
        <source>文件夹不存在</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>已有同名的文件夹</source>
        <translation>a folder of that name is in the way</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>not enough disk space</translation>
    </message>
    <message>
        <source>写入失败（%1）</source>
        <translation>writing failed (%1)</translation>
    </message>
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
They are in "%1".    </translation>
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
        <translation>The folder "%1" does not exist.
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
