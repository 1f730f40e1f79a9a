# Run by Godot 3 as the main scene's script: for each theme listed in
# res://themes.json, a Button per state dressed by the theme, photographed
# with the pointer over the hover one and the focus on the focus one.
extends Node

const STATES = ["normal", "hover", "pressed", "disabled", "focus"]

func _ready():
	var file = File.new()
	file.open("res://themes.json", File.READ)
	var job = parse_json(file.get_as_text())
	file.close()
	var size = Vector2(job["width"], job["height"])
	var gap = 10
	for index in range(job["themes"].size()):
		var theme = load(job["themes"][index])
		if theme == null:
			printerr("the theme %s does not load" % job["themes"][index])
			get_tree().quit(1)
			return
		# The caption's face as the theme gives it to Button.
		var font = theme.get_font("font", "Button")
		var face = {"class": font.get_class() if font else "", "size": 0, "widths": []}
		if font is DynamicFont and font.font_data:
			face["size"] = font.size
			for probe in job["probes"]:
				face["widths"].append(font.get_string_size(probe).x)
		var faces = File.new()
		faces.open("%s/%d.json" % [job["out"], index], File.WRITE)
		faces.store_string(to_json(face))
		faces.close()
		var buttons = {}
		for column in range(STATES.size()):
			var state = STATES[column]
			var button = Button.new()
			button.theme = theme
			button.rect_position = Vector2(gap + column * (size.x + gap), gap)
			button.rect_size = size
			if state == "pressed":
				button.toggle_mode = true
				button.pressed = true
			if state == "disabled":
				button.disabled = true
			add_child(button)
			buttons[state] = button
		buttons["focus"].grab_focus()
		var pointer = InputEventMouseMotion.new()
		pointer.position = buttons["hover"].rect_position + size / 2
		get_tree().input_event(pointer)
		for _frame in range(3):
			yield(get_tree(), "idle_frame")
		yield(VisualServer, "frame_post_draw")
		var image = get_viewport().get_texture().get_data()
		image.flip_y()
		image.save_png("%s/%d.png" % [job["out"], index])
		for state in buttons:
			buttons[state].queue_free()
		yield(get_tree(), "idle_frame")
	get_tree().quit(0)
